// The shipped lotto script, run as the app runs it (headless, on the manual clock, against the
// embedded server): its moves of the clock reach the draw, and every panel is photographed. The
// run stops at the result, the last step that is the same whatever the seeded draw gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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
  std::ifstream in(std::string(GLORVIN_SOURCE_DIR) + "/assets/scripts/lotto.txt");
  ASSERT_TRUE(in);
  std::stringstream kept;
  std::string line;
  bool result = false;
  while (std::getline(in, line)) {
    kept << line << '\n';
    if (line == "screenshot 09-result.png") {
      result = true;
      break;
    }
  }
  ASSERT_TRUE(result) << "the script photographs the result";
  const fs::path script = folder / "script.txt";
  std::ofstream(script) << kept.str();

  auto commandLine =
      CommandLine::Parse({"--headless", "--manual-clock", "--seed", "10", "--script", script.string(),
                          "--screenshot-dir", (folder / "shots").string(), "--data-dir", (folder / "data").string()});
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
