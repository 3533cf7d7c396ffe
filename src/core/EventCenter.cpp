#include "core/EventCenter.h"

#include <cxxabi.h>

#include <cstdlib>

#include "base/Runtime.h"

namespace glorvin {

namespace detail {
std::string Demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && out ? out : name;
  std::free(out);
  return result;
}
}  // namespace detail

EventController& EventCenter::Controller() { return Runtime::Current().Get<EventController>(); }

}  // namespace glorvin
