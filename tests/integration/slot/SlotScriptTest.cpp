// The shipped slot scripts, run as a person runs them: the whole game headless through its
// command line, against the embedded local server, on a fresh data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Launcher.h"

namespace glorvin::test {
namespace {

namespace fs = std::filesystem;

// Each row runs the whole game in-process and passes when the run returns 0 and the listed
// screenshots exist; their pixels are not compared.
TEST(SlotScripts, TheShippedScriptsPlayToTheirLastStepWithTheirScreenshots) {
  struct Row {
    const char* script;
    std::vector<std::string> options;
    std::vector<const char*> shots;
  };
  const std::string scripts = AssetsFolder() + "/scripts/";
  const Row rows[] = {
      {"slot.txt",
       {"--server-plan", scripts + "slot-plan.json", "--server-strategy-items", scripts + "slot-strategy.json"},
       {"02-free-spinning.png", "04-free-landed.png", "06-video-landed.png", "08-token-landed.png"}},
      {"slot-no-video.txt",
       {"--sdk-videos-unavailable", "1", "--server-strategy-items", scripts + "slot-strategy.json"},
       {"02-ad-not-ready.png", "03-scratch-cards.png"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    const fs::path folder = fs::path(GLORVIN_BINARY_DIR) / "slot-scripts" / row.script;
    // Clearing the folder first keeps a screenshot from an earlier run from satisfying the checks
    // below, and gives the game an empty data folder.
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    std::vector<std::string> args = {"--headless",         "--manual-clock",          "--script",
                                     scripts + row.script, "--screenshot-dir",        (folder / "shots").string(),
                                     "--data-dir",         (folder / "data").string()};
    // The row's own options follow the shared ones in one vector, so both go through the same
    // parse.
    args.insert(args.end(), row.options.begin(), row.options.end());
    auto commandLine = CommandLine::Parse(args);
    // A parse failure must end the test here, because the next line dereferences the result; the
    // remaining rows are then not run.
    ASSERT_TRUE(commandLine) << commandLine.ErrorText();
    EXPECT_EQ(RunGame(*commandLine), 0);
    for (const char* shot : row.shots) EXPECT_TRUE(fs::exists(folder / "shots" / shot)) << shot;
  }
}

}  // namespace
}  // namespace glorvin::test
