// Whole headless runs of the game against its embedded server: the same script, seed and (fresh)
// data folder give the same screenshots, and the script's clock is the server's clock too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "CommandLine.h"
#include "Launcher.h"
#include "support/GuideScripts.h"

namespace glorvin::test {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RepeatableRun : public ::testing::Test {
 protected:
  RepeatableRun() {
    folder = fs::path(GLORVIN_BINARY_DIR) / "repeatable-run" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
  }
  // A run of `script` on a data folder of its own, named `run`; its screenshots go to `run`/shots.
  int Run(const std::string& run, const std::string& script, const std::string& seed = "7") {
    fs::create_directories(folder / run / "data");
    const fs::path file = folder / run / "script.txt";
    std::ofstream(file) << script;
    auto commandLine = CommandLine::Parse({"--headless", "--manual-clock", "--script", file.string(),
                                           "--screenshot-dir", (folder / run / "shots").string(), "--data-dir",
                                           (folder / run / "data").string(), "--seed", seed});
    EXPECT_TRUE(commandLine) << commandLine.ErrorText();
    return RunGame(*commandLine);
  }
  fs::path folder;
};

TEST_F(RepeatableRun, TheSameScriptSeedAndDataFolderGiveTheSamePixels) {
  std::ifstream in(AssetsFolder() + "/scripts/scratch-three-cards.txt");
  std::stringstream script;
  script << in.rdbuf();
  ASSERT_EQ(Run("first", script.str()), 0);
  ASSERT_EQ(Run("second", script.str()), 0);
  size_t compared = 0;
  for (const auto& entry : fs::directory_iterator(folder / "first" / "shots")) {
    const fs::path twin = folder / "second" / "shots" / entry.path().filename();
    ASSERT_TRUE(fs::exists(twin)) << twin;
    // The same encoder writes both, so the same pixels give the same bytes.
    EXPECT_TRUE(FileBytes(entry.path()) == FileBytes(twin)) << entry.path().filename() << " differs";
    ++compared;
  }
  EXPECT_GE(compared, 9u);
}

TEST_F(RepeatableRun, TheScriptsClockIsTheEmbeddedServersClock) {
  // The first box opens 60 s after the visitor's first login, by the server's clock: the minute
  // waited here is the script's, and the opened box shows its next countdown.
  // A new visitor: the guide's welcome card is played through first.
  const std::string script = std::string(PLAY_GUIDE) +
                             "wait-for //card1//cover 20\n"
                             "expect-visible //TreasureBox/TextBg/Countdown\n"
                             "wait 61\n"
                             "expect-hidden //TreasureBox/TextBg/Countdown\n"
                             "drag //TreasureBox 0.5,0.95 0.5,0.95 1\n"
                             "wait 1\n"
                             "expect-visible //TreasureBox/TextBg/Countdown\n";
  EXPECT_EQ(Run("box", script), 0);
}

}  // namespace
}  // namespace glorvin::test
