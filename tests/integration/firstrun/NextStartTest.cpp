// Whole runs of the game on one data folder, as the app runs them (its embedded server, its stored
// settings): the first start shows a new visitor the guide, the next start the calendar; and the
// shipped first-run script plays the guide and the next day's calendar with its screenshots.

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

class NextStart : public ::testing::Test {
 protected:
  NextStart() {
    folder =
        fs::path(GLORVIN_BINARY_DIR) / "next-start" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
  }
  // One run of the game on the test's data folder; its screenshots go to `run`.
  int Run(const std::string& run, const std::string& script) {
    const fs::path file = folder / (run + ".txt");
    std::ofstream(file) << script;
    auto commandLine =
        CommandLine::Parse({"--headless", "--manual-clock", "--script", file.string(), "--screenshot-dir",
                            (folder / run).string(), "--data-dir", (folder / "data").string(), "--seed", "3"});
    EXPECT_TRUE(commandLine) << commandLine.ErrorText();
    return RunGame(*commandLine);
  }
  fs::path folder;
};

TEST_F(NextStart, TheFirstStartShowsTheGuideAndTheNextOneTheCalendar) {
  ASSERT_EQ(Run("first",
                "wait-for //GuideView//cover 20\n"
                "expect-hidden SignView\n"
                "drag //GuideView//cover 0.05,0.8 0.95,0.8 12\n"
                "drag //GuideView//cover 0.95,0.45 0.05,0.45 12\n"
                "wait-for WinView 5\nwait 3.2\nclick WinView\n"
                "wait-for //GuideView//btnObj 5\nclick //GuideView//btnObj\nexpect-hidden GuideView\n"
                "expect-text MainUI/TopUI/MeiYuanBtn/MeiYuanNun 1\n"),
            0);
  ASSERT_EQ(Run("second",
                "wait-for //SignView//claimBtn 20\nwait 1.5\n"
                "expect-hidden GuideView\n"
                "expect-text MainUI/TopUI/MeiYuanBtn/MeiYuanNun 1\n"
                "click //SignView//claimBtn\nwait-for WinView 5\nwait 3.2\nclick WinView\nwait 2.5\n"
                "expect-text MainUI/TopUI/GoldBtn/GoldNum 1,000\n"
                "screenshot claimed.png\n"),
            0);
  // A third start the same day opens neither.
  ASSERT_EQ(Run("third", "wait-for //card1//cover 20\nwait 2\nexpect-hidden SignView\nexpect-hidden GuideView\n"), 0);
}

TEST_F(NextStart, TheFirstRunScriptPlaysTheGuideAndTheNextDaysCalendar) {
  std::ifstream in(AssetsFolder() + "/scripts/first-run.txt");
  ASSERT_TRUE(in);
  std::stringstream script;
  script << in.rdbuf();
  ASSERT_EQ(Run("shots", script.str()), 0);
  for (const char* shot : {"01-guide.png", "03-registration-reward.png", "04-cash-out-hint.png", "06-calendar.png",
                           "07-day-one-reward.png", "08-calendar-claimed.png"}) {
    EXPECT_TRUE(fs::exists(folder / "shots" / shot)) << shot;
  }
}

}  // namespace
}  // namespace glorvin::test
