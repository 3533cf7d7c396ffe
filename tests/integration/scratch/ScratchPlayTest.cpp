// A player's scratch cards against the local server: a card scratched open by drags across its
// cover (the reward asked for only once a quarter of it is gone), the reward view with the
// server's amount, the coins credited on OK, and the next card coming to the front.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ScratchSession.h"
#include "art/SpriteLibrary.h"
#include "games/scratch/ScratchTheme.h"
#include "games/scratch/ThemeBag.h"
#include "net/DataScript.h"
#include "wire/NumberText.h"

namespace glorvin::test {
namespace {

using ::testing::HasSubstr;

class ScratchPlay : public ScratchSession {};

TEST_F(ScratchPlay, ACardScratchedOpenPaysTheServersRewardAndTheNextCardComes) {
  Start(DeckPlan(3));
  Node* firstCard = Game()->CardNamed(ScratchGame::FRONT);
  const double goldBefore = ServerBalance("GOLD");
  EXPECT_EQ(Text("//CardLeftNum"), "2");
  ASSERT_TRUE(Surface()->canDrag);

  // One stroke along the top row: not yet a quarter of the cover.
  ASSERT_EQ(Play("drag //card1//cover 0.05,0.8 0.95,0.8 12\nwait 1\n"), 0) << output;
  EXPECT_GT(Surface()->currentProgress, 0.05f);
  EXPECT_LT(Surface()->currentProgress, 0.25f);
  EXPECT_EQ(ServerLedgerCount("scratch"), 0);
  EXPECT_TRUE(Surface()->GetNode().ActiveSelf());

  // A second one through the middle passes it: the cover fades and the reward is asked for.
  ASSERT_EQ(Play("drag //card1//cover 0.95,0.45 0.05,0.45 12\nwait-for WinView 5\nwait 2\n"
                 "expect-text WinView//coinNumberText 1,500\nscreenshot reward.png\n"),
            0)
      << output;
  EXPECT_EQ(ServerLedgerCount("scratch"), 1);
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), goldBefore + 1500);
  EXPECT_EQ(rt.runtime().Get<DataScript>().useCardNum(), 1);
  // The theme the swap will dress the card going behind in is painted ahead on the sprite
  // workers while the reward view is up, so the swap paints nothing in the middle of its frames.
  const std::vector<int32_t> ahead = rt.runtime().Get<ThemeBag>().Peek(1);
  ASSERT_EQ(ahead.size(), 1u);
  SpriteLibrary& library = rt.runtime().Get<SpriteLibrary>();
  const auto allReady = [&] {
    for (const std::string& name : ScratchTheme::Sprites(ahead[0])) {
      if (!library.IsReady(name)) return false;
    }
    return true;
  };
  for (int tries = 0; tries < 500 && !allReady(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(allReady()) << "theme " << ahead[0];

  // OK: the coins fly to the counter, which rolls up to the server's balance; the next card
  // comes to the front.
  ASSERT_EQ(Play("click WinView//OkBtn\nexpect-hidden WinView\nwait 3\nscreenshot next-card.png\n"), 0) << output;
  EXPECT_EQ(Text("//GoldNum"), GroupedText(goldBefore + 1500));
  Node* front = Game()->CardNamed(ScratchGame::FRONT);
  EXPECT_NE(front, firstCard);
  EXPECT_EQ(front->GetSiblingIndex(), 1);
  EXPECT_FLOAT_EQ(front->LocalScale().x, Game()->scales[0].x);
  EXPECT_TRUE(Surface()->GetNode().ActiveSelf());
  EXPECT_EQ(Scratched(), 0);
  EXPECT_TRUE(Surface()->canDrag);
  EXPECT_EQ(Text("//CardLeftNum"), "1");
}

}  // namespace
}  // namespace glorvin::test
