// The shipped script that plays three cards in a row, run against the local server's own plan
// (a new visitor: a plain card, a big-prize card, a locked card), with its screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScratchSession.h"

namespace glorvin::test {
namespace {

class ScratchScript : public ScratchSession {};

TEST_F(ScratchScript, TheThreeCardsScriptPlaysThreeCards) {
  // The script plays the new visitor's guide itself.
  Start("", "", false);
  std::ifstream file(AssetsFolder() + "/scripts/scratch-three-cards.txt");
  ASSERT_TRUE(file);
  std::stringstream script;
  script << file.rdbuf();
  ASSERT_EQ(Play(script.str()), 0) << output;
  EXPECT_EQ(ServerLedgerCount("scratch"), 3);
  for (const char* shot : {"01-first-card.png", "03-first-reward.png", "06-second-reward.png",
                           "07-third-card-locked.png", "08-third-reward.png", "09-fourth-card.png"}) {
    EXPECT_TRUE(std::filesystem::exists(folder / "shots" / shot)) << shot;
  }
}

}  // namespace
}  // namespace glorvin::test
