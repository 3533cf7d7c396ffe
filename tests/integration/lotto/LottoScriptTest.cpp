// The shipped lotto script, run as the app runs it (headless, on the manual clock, against the
// embedded server): its moves of the clock reach the draw, and every panel is photographed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CommandLine.h"
#include "Launcher.h"

namespace glorvin::test {
namespace {

namespace fs = std::filesystem;

TEST(LottoScript, TheShippedScriptReachesTheDrawByMovingTheClockAndPhotographsEachPanel) {
  const fs::path folder = fs::path(GLORVIN_BINARY_DIR) / "lotto-script";
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const fs::path script = fs::path(GLORVIN_SOURCE_DIR) / "assets" / "scripts" / "lotto.txt";
  ASSERT_TRUE(fs::exists(script));
  auto commandLine =
      CommandLine::Parse({"--headless", "--manual-clock", "--script", script.string(), "--screenshot-dir",
                          (folder / "shots").string(), "--data-dir", (folder / "data").string()});
  ASSERT_TRUE(commandLine) << commandLine.ErrorText();
  ASSERT_EQ(RunGame(*commandLine), 0);
  for (const char* shot :
       {"01-how-to-play.png", "02-prize-levels.png", "03-past-draws.png", "04-five-blue.png", "05-red-ball.png",
        "06-countdown.png", "07-two-tickets.png", "08-balls-dropping.png", "09-result.png"}) {
    EXPECT_TRUE(fs::exists(folder / "shots" / shot)) << shot;
  }
}

}  // namespace
}  // namespace glorvin::test
