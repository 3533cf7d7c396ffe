#include "base/Log.h"

#include <cstdio>

namespace glorvin {

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  const bool echo = level == LogLevel::Error ? echoErrors_ : echoDebug_;
  if (echo) {
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "[error] " : "[debug] ", static_cast<int>(text.size()),
                 text.data());
  }
  // A listener that logs must not recurse without end.
  if (depth_ > 2) return;
  ++depth_;
  const std::string message(text);
  onMessage.Emit(level, message);
  --depth_;
}

}  // namespace glorvin
