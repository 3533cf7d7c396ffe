/*
 * Checks that log messages stay on one line and that the echo to stderr follows its settings. The
 * Log tests connect a slot to onMessage and compare what it receives; the echo is a separate path,
 * read by capturing stderr.
 */
#include "base/Log.h"

#include <gtest/gtest.h>

#include "base/ControlEscape.h"

namespace glorvin {
namespace {

TEST(EscapeControlCharacters, WritesOutEveryControlCharacterAndKeepsTheRest) {
  struct Case {
    // A std::string, because the third case holds a NUL at which a plain C string would end; its
    // length of 7 counts "nul", the NUL and "end".
    std::string text;
    const char* escaped;
  } cases[] = {
      {"plain text, caf\xc3\xa9", "plain text, caf\xc3\xa9"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
      {"back\\slash", "back\\slash"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped);
}

TEST(Log, EveryMessageIsOneLine) {
  Log log;
  log.SetEchoErrors(false);
  std::vector<std::string> seen;
  Connection capture = log.onMessage.Connect([&seen](LogLevel, const std::string& text) { seen.push_back(text); });
  // Written out raw, the newline would let quoted text start a line that looks like a log entry of
  // its own.
  log.Error("reply rejected: \"x\nwithdrawal 99 by visitor 100001\"");
  log.Debug("a\r\nb");
  EXPECT_EQ(seen, (std::vector<std::string>{"reply rejected: \"x\\nwithdrawal 99 by visitor 100001\"", "a\\r\\nb"}));
}

TEST(Log, AnExpectedErrorIsLoggedButEchoedOnlyWithTheDebugLines) {
  Log log;
  std::vector<std::pair<LogLevel, std::string>> seen;
  Connection capture = log.onMessage.Connect([&seen](LogLevel level, const std::string& text) { seen.emplace_back(level, text); });
  for (const bool verbose : {false, true}) {
    log.SetEchoDebug(verbose);
    ::testing::internal::CaptureStderr();
    // The slot gets this at level Error in both rounds; SetEchoDebug decides only whether the
    // stderr line appears.
    log.ExpectedError("no push client");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), verbose ? "[error] no push client\n" : "") << verbose;
  }
  EXPECT_EQ(seen, (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Error, "no push client"},
                                                                  {LogLevel::Error, "no push client"}}));
}

}  // namespace
}  // namespace glorvin
