#pragma once
// The one log sink of the game: a debug log and an error log. Every message goes to `onMessage`
// (tests capture it, the error reporter subscribes to it) and, when echo is on, to stderr, as one
// line: control characters in it are written out (EscapeControlCharacters).
// Secrets never reach it: callers log what happened, not keys, tokens or accounts.

#include <string>
#include <string_view>

#include "base/Signal.h"

namespace glorvin {

enum class LogLevel { Debug, Error };

class Log {
 public:
  void Debug(std::string_view text);
  void Error(std::string_view text);
  // An error the host expects (a service it does not have by design): in the error log, but on
  // stderr only as the debug lines are.
  void ExpectedError(std::string_view text);
  void Write(LogLevel level, std::string_view text);

  // Echo to stderr: errors by default, debug lines only when verbose.
  void SetEchoErrors(bool on) { echoErrors_ = on; }
  void SetEchoDebug(bool on) { echoDebug_ = on; }

  Signal<LogLevel, const std::string&> onMessage;

 private:
  void Write(LogLevel level, std::string_view text, bool echo);

  bool echoErrors_ = true;
  bool echoDebug_ = false;
  int depth_ = 0;
};

}  // namespace glorvin
