// The shipped scripts of the wheel and the treasure box, run against the local server's own plan
// and strategy as a new visitor meets them (the guide first), with their screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Launcher.h"
#include "PrizeSession.h"

namespace glorvin::test {
namespace {

class PrizeScript : public PrizeSession {
 protected:
  std::string Script(const std::string& name) {
    std::ifstream file(AssetsFolder() + "/scripts/" + name);
    EXPECT_TRUE(file) << name;
    std::stringstream script;
    script << file.rdbuf();
    return script.str();
  }
  void ExpectShots(const std::vector<const char*>& shots) {
    for (const char* shot : shots) EXPECT_TRUE(std::filesystem::exists(folder / "shots" / shot)) << shot;
  }
};

TEST_F(PrizeScript, TheWheelScriptPlaysTheFreeSpinsAndOneByVideo) {
  Start("", "", /*putGuideAway=*/false);
  ASSERT_EQ(Play(Script("wheel.txt")), 0) << output;
  EXPECT_EQ(ServerLedgerCount("20101"), 4);
  ExpectShots({"01-wheel.png", "03-first-prize.png", "05-by-video.png", "07-video-prize.png", "08-after-video.png"});
}

TEST_F(PrizeScript, TheBoxScriptOpensTwoBoxes) {
  Start("", "", /*putGuideAway=*/false);
  ASSERT_EQ(Play(Script("box.txt")), 0) << output;
  EXPECT_EQ(ServerLedgerCount("box"), 2);
  ExpectShots(
      {"01-box-waiting.png", "03-box-popup.png", "05-box-reward.png", "07-box-needs-video.png", "09-second-paid.png"});
}

}  // namespace
}  // namespace glorvin::test
