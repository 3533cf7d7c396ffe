#include "platform/sdl/HeapGiveBack.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace glorvin {

void HeapGiveBack::TrimHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

bool HeapGiveBack::Note(size_t held) {
  high_ = std::max(high_, held);
  if (high_ - held < DROP_BYTES) return false;
  high_ = held;
  trim_();
  return true;
}

}  // namespace glorvin
