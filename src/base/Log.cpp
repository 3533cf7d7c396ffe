#include "base/Log.h"

#include <cstdio>

#include "base/ControlEscape.h"

namespace glorvin {

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::ExpectedError(std::string_view text) { Write(LogLevel::Error, text, echoDebug_); }

void Log::Write(LogLevel level, std::string_view text) {
  Write(level, text, level == LogLevel::Error ? echoErrors_ : echoDebug_);
}

void Log::Write(LogLevel level, std::string_view text, bool echo) {
  // Messages carry servers' texts: one message is one line, whatever they hold.
  const std::string message = EscapeControlCharacters(text);
  if (echo) {
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "[error] " : "[debug] ", message.c_str());
  }
  // A listener that logs must not recurse without end.
  if (depth_ > 2) return;
  ++depth_;
  onMessage.Emit(level, message);
  --depth_;
}

}  // namespace glorvin
