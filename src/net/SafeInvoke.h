#pragma once
// Runs a caller's callback so that what it throws ends in the error log instead of unwinding
// through the HTTP client's poll, which would drop the completions still queued behind it.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "base/Log.h"

namespace glorvin {

template <class F, class... Args>
void SafeInvoke(Log& log, std::string_view where, const F& callback, Args&&... args) {
  if (!callback) return;
  try {
    callback(std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    log.Error(std::string("Error in the callback of ") + std::string(where) + ": " + e.what());
  } catch (...) {
    log.Error(std::string("Error in the callback of ") + std::string(where));
  }
}

}  // namespace glorvin
