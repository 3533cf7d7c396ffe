#pragma once

#include <cstddef>

namespace glorvin {

// glibc keeps the pages of freed blocks mapped, so after a screen closes, a card is swapped or the
// reward view goes, the resident set stays at its high. Told what the renderer's caches hold after
// each frame, this hands freed pages back to the system once the caches have fallen by a few MB
// from their high, rather than every frame (a trim walks the whole heap).
class HeapGiveBack {
 public:
  static constexpr size_t DROP_BYTES = size_t{2} << 20;

  using Trim = void (*)();
  static void TrimHeap();

  explicit HeapGiveBack(Trim trim = TrimHeap) : trim_(trim) {}

  // Returns whether the heap was trimmed.
  bool Note(size_t held);

 private:
  Trim trim_;
  size_t high_ = 0;
};

}  // namespace glorvin
