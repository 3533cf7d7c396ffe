// The opened-box pop-up: only an opening the player's tap played through leads to the reward,
// which is shown and paid as its kind; closing pays it once, with the interstitial the reply
// asked for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxFixture.h"
#include "fx/CoinParticleSystem.h"
#include "games/box/BoxOpening.h"
#include "scene/Node.h"
#include "scene/Text.h"
#include "ui/CounterEvents.h"
#include "ui/dialogs/WinView.h"
#include "wire/ServerPaths.h"

namespace glorvin::test {
namespace {

class OpenedBox : public BoxFixture {
 protected:
  bool RewardShown() {
    const WinView* view = runtime().Get<WinView::State>().instance.Get();
    return view && view->alive;
  }
  int StatRequests() {
    int count = 0;
    for (const auto& sent : http->Requests())
      count += sent.request.url.find(server_paths::GAME_AD) != std::string::npos;
    return count;
  }

  CounterEvents counters;
  std::vector<std::string>& raised = counters.raised;
};

TEST_F(OpenedBox, OnlyAnOpeningTheTapPlayedThroughLeadsToTheReward) {
  Granted(0, 4000);
  TreasureOpenUI& popup = ShowOpened();
  ASSERT_NE(popup.boxArmature, nullptr);
  rt.Run(3);
  EXPECT_FALSE(RewardShown()) << "no tap, no opening";
  EXPECT_TRUE(popup.boxObj->ActiveSelf());

  Tap(*popup.boxObj);
  EXPECT_TRUE(popup.boxArmature->IsPlaying());
  EXPECT_FALSE(popup.tipObj->GetNode().ActiveSelf());
  EXPECT_TRUE(popup.lightObj->ActiveSelf());
  rt.Run(0.4);
  popup.boxArmature->Rewind();
  rt.Run(3);
  EXPECT_FALSE(RewardShown()) << "a rewound opening never completes";
  EXPECT_TRUE(popup.boxArmature->closed->ActiveSelf()) << "back on its first frame";

  Tap(*popup.boxObj);
  rt.Run(BoxOpening::DURATION + 0.1);
  EXPECT_TRUE(RewardShown());
  EXPECT_FALSE(popup.boxObj->ActiveSelf());
  EXPECT_FALSE(popup.boxArmature->IsPlaying());
  EXPECT_TRUE(popup.boxArmature->closed->ActiveSelf()) << "ready for the next box";
}

TEST_F(OpenedBox, ATapWhileTheBoxOpensDoesNotStartItAgain) {
  Granted(0, 4000);
  TreasureOpenUI& popup = ShowOpened();
  Tap(*popup.boxObj);
  rt.Run(BoxOpening::SHAKE_TIME + 0.2);
  ASSERT_FALSE(popup.boxArmature->closed->ActiveSelf()) << "the lid is off";
  Tap(*popup.boxObj);
  EXPECT_FALSE(popup.boxArmature->closed->ActiveSelf());
  rt.Run(BoxOpening::DURATION - BoxOpening::SHAKE_TIME - 0.1);
  EXPECT_TRUE(RewardShown()) << "on the first tap's time";
}

TEST_F(OpenedBox, EachKindOfRewardIsShownAndPaidAsItsKind) {
  const struct {
    int32_t awardType;
    float amount;
    bool doubled;
    int burst;
    const char* shown;  // the reward view's presentation
    std::vector<std::string> raisedOnClose;
  } cases[] = {
      {0, 4000, true, TreasureOpenUI::BURST_COINS, "coinUI", {"ADD_COIN"}},
      // Cash of type 1 bursts coins and has no presentation in the reward view, but is paid as cash.
      {1, 2, true, TreasureOpenUI::BURST_COINS, nullptr, {"ADD_MONEY"}},
      {2, 3, false, 0, "propUI", {"SLOT_NUM_CHANGE"}},
      {8, 0.5f, true, 0, "moneyUI", {"ADD_MONEY"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.awardType);
    raised.clear();
    Granted(c.awardType, c.amount, c.doubled, true);
    TreasureOpenUI& popup = ShowOpened();
    popup.coinParticle->Play(0);
    Tap(*popup.boxObj);
    rt.Run(BoxOpening::DURATION + 0.1);
    ASSERT_TRUE(RewardShown());
    EXPECT_EQ(popup.coinParticle->Limit(), c.burst);
    WinView& view = *WinView::Instance();
    for (Node* presentation : {view.coinUI, view.propUI, view.moneyUI}) {
      EXPECT_EQ(presentation->ActiveSelf(), c.shown && presentation->Name() == c.shown) << presentation->Name();
    }
    if (c.awardType == 2) {
      EXPECT_FALSE(view.DoubleBtn->ActiveSelf()) << "the reply does not allow doubling";
      EXPECT_TRUE(view.DoubleOkBtn->ActiveSelf());
    }
    EXPECT_TRUE(raised.empty()) << "nothing is paid before the reward view closes";
    const int stats = StatRequests();
    rt.Run(3.1);
    Tap(view.GetNode());
    EXPECT_FALSE(RewardShown());
    EXPECT_FALSE(popup.GetNode().ActiveSelf());
    EXPECT_EQ(raised, c.raisedOnClose);
    EXPECT_EQ(StatRequests(), stats + 1) << "the interstitial the reply asked for is reported";
  }
}

TEST_F(OpenedBox, ItsOwnButtonClosesItAndPaysTheRewardOnce) {
  Granted(0, 4000);
  TreasureOpenUI& popup = ShowOpened();
  Tap(*popup.OKBtn);
  EXPECT_FALSE(popup.GetNode().ActiveSelf());
  EXPECT_EQ(raised, std::vector<std::string>{"ADD_COIN"});
  EXPECT_EQ(StatRequests(), 0) << "no interstitial asked for";
  popup.Hide();
  EXPECT_EQ(raised.size(), 1u);
}

}  // namespace
}  // namespace glorvin::test
