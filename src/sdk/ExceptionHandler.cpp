#include "sdk/ExceptionHandler.h"

#include <cstdlib>

#include "base/Log.h"
#include "core/AppConfig.h"
#include "sdk/EventTracker.h"
#include "sdk/Kiv.h"

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define GLORVIN_HAS_BACKTRACE 1
#endif

namespace glorvin {

ExceptionHandler::ExceptionHandler(Log& log, AppConfig& appConfig, Kiv& kiv, EventTracker& tracker)
    : appConfig_(appConfig), kiv_(kiv), tracker_(tracker) {
  subscription_ = log.onMessage.Connect([this](LogLevel level, const std::string& text) {
    if (level == LogLevel::Error) OnLog(text);
  });
}

void ExceptionHandler::OnLog(const std::string& text) {
  if (appConfig_.IS_DEBUG || !kiv_.initialized()) return;
  tracker_.Track(EVENT_NAME, EVENT_ID, "0", "", TrackExtras{{"strategy_error", text}, {"stack_errors", StackTrace()}});
}

std::string ExceptionHandler::StackTrace() {
  std::string trace;
#ifdef GLORVIN_HAS_BACKTRACE
  void* frames[48];
  const int count = backtrace(frames, 48);
  if (char** symbols = backtrace_symbols(frames, count)) {
    // The first frame is this function.
    for (int i = 1; i < count; ++i) {
      trace += symbols[i];
      trace += '\n';
    }
    std::free(symbols);
  }
#endif
  return trace;
}

}  // namespace glorvin
