// The new-user guide against the local server, through the app's wiring: a new visitor's start-up
// hands over to the guide, whose card pays the registration award the server grants into the
// counter (the server's balance, once), a failed or lost claim, and the balance buttons coming
// back to the main screen however the guide closes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "FirstRunSession.h"
#include "core/StringConst.h"
#include "games/guide/GuideView.h"
#include "games/scratch/Scratchers.h"
#include "net/DataScript.h"
#include "net/GameNetworkManager.h"
#include "scene/widgets/Button.h"
#include "ui/main/MainUI.h"
#include "wire/NumberText.h"
#include "wire/ServerPaths.h"

namespace glorvin::test {
namespace {

using ::testing::Contains;

class Guide : public FirstRunSession {
 protected:
  static constexpr const char* COLLECT =
      "wait-for WinView 5\nwait 3.2\nclick WinView\nwait-for //GuideView//palpayObj 5\n";

  // Where the main screen's balance buttons stand before the guide lifts them.
  struct Place {
    Node* parent = nullptr;
    int index = -1;
  };
  static Place PlaceOf(const Button* button) {
    return button ? Place{button->GetNode().Parent(), button->GetNode().GetSiblingIndex()} : Place{};
  }
  void ExpectBackInPlace(const Place& gold, const Place& cash) {
    MainUI* main = MainUI::ins();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->GoldBtn, nullptr);
    ASSERT_NE(main->MeiYuanBtn, nullptr);
    EXPECT_EQ(main->GoldBtn->GetNode().Parent(), gold.parent);
    EXPECT_EQ(main->GoldBtn->GetNode().GetSiblingIndex(), gold.index);
    EXPECT_EQ(main->MeiYuanBtn->GetNode().Parent(), cash.parent);
    EXPECT_EQ(main->MeiYuanBtn->GetNode().GetSiblingIndex(), cash.index);
    EXPECT_TRUE(Shown("MainUI/TopUI/GoldBtn/GoldNum"));
    EXPECT_TRUE(Shown("MainUI/TopUI/MeiYuanBtn/MeiYuanNun"));
  }
};

TEST_F(Guide, TheRegistrationCardPaysTheServersAwardIntoTheCounterOnce) {
  StartClient();
  ASSERT_EQ(Play(TO_GUIDE), 0) << output;
  Runtime& runtime = rt.runtime();
  EXPECT_TRUE(GuideView::running(runtime));
  EXPECT_TRUE(Shown("MainUI//DailyCheckRed")) << "today's sign-in is unclaimed";
  EXPECT_EQ(Text("MainUI/TopUI/MeiYuanBtn/MeiYuanNun"), "0");
  const Place gold = PlaceOf(MainUI::ins()->GoldBtn);
  const Place cash = PlaceOf(MainUI::ins()->MeiYuanBtn);

  // The reward view shows what the server paid, and the server has marked the award taken.
  ASSERT_EQ(Play(std::string(SCRATCH_GUIDE_CARD) + "wait-for WinView 5\nexpect-text WinView//moneyNumberText $1\n"), 0)
      << output;
  EXPECT_EQ(ServerLedgerCount("register"), 1);
  EXPECT_DOUBLE_EQ(ServerBalance("USD"), 1);
  ASSERT_TRUE(runtime.Get<DataScript>().gameServerRegister);
  EXPECT_TRUE(runtime.Get<DataScript>().gameServerRegister->taked);
  std::optional<bool> takenOnServer;
  runtime.Get<GameNetworkManager>().FetchGameInfo(
      GameNetworkManager::GAME_CODE_REGISTER,
      [&](bool success, int32_t, const std::string&, const std::optional<GameServerData>& data) {
        if (success && data && data->extensions && data->extensions->GameRegister) {
          takenOnServer = data->extensions->GameRegister->taked;
        }
      });
  ASSERT_EQ(Play("wait 0.5\n"), 0);
  EXPECT_EQ(takenOnServer, true);

  // Collected: the cash-out hint, the buttons lifted above it, the counter at the server's
  // balance (not the award added to it a second time).
  ASSERT_EQ(Play(std::string(COLLECT) + "wait 1.5\nscreenshot cash-out-hint.png\n"), 0) << output;
  EXPECT_TRUE(GuideView::Instance()->Lifted());
  EXPECT_EQ(Text("GuideView/MeiYuanBtn/MeiYuanNun"), GeneralText(static_cast<float>(ServerBalance("USD"))));
  EXPECT_FLOAT_EQ(runtime.Get<DataScript>().amountMoney, static_cast<float>(ServerBalance("USD")));

  ASSERT_EQ(Play("click //GuideView//btnObj\nexpect-hidden GuideView\nwait 1\n"), 0) << output;
  ExpectBackInPlace(gold, cash);
  EXPECT_EQ(Text("MainUI/TopUI/MeiYuanBtn/MeiYuanNun"), "1");
  EXPECT_FALSE(GuideView::running(runtime));
  EXPECT_EQ(GuideView::Instance(), nullptr);
  EXPECT_TRUE(Shown("//Guid1")) << "the hint over the scratch game's card";
  EXPECT_EQ(ServerLedgerCount("register"), 1);
}

TEST_F(Guide, TheRewardViewShowsWhatTheServerPaidNotTheCardsAmount) {
  StartClient();
  ASSERT_EQ(Play(TO_GUIDE), 0) << output;
  GameServerLuckyScratch card = *GuideView::Instance()->ScratcherCard();
  card.award.amount = card.awardExt.amount = 5;
  GuideView::Instance()->SetScratcherCard(card);
  ASSERT_EQ(Play(std::string(SCRATCH_GUIDE_CARD) + "wait-for WinView 5\nexpect-text WinView//moneyNumberText $1\n" +
                 COLLECT + "wait 1.5\n"),
            0)
      << output;
  EXPECT_EQ(Text("GuideView/MeiYuanBtn/MeiYuanNun"), "1");
  EXPECT_DOUBLE_EQ(ServerBalance("USD"), 1);
}

TEST_F(Guide, AFailedClaimKeepsTheCardForAnotherTry) {
  StartClient();
  ASSERT_EQ(Play(TO_GUIDE), 0) << output;
  ASSERT_TRUE(Fail(server_paths::GAME_REWARD, 500, 1));
  ASSERT_EQ(
      Play(std::string(SCRATCH_GUIDE_CARD) + "wait 1\nexpect-hidden WinView\nexpect-hidden //GuideView//palpayObj\n"
                                             "expect-visible //GuideView//cover\n"),
      0)
      << output;
  EXPECT_THAT(toasts->shown, Contains(StringConst::NETWORK_ERROR));
  EXPECT_EQ(ServerLedgerCount("register"), 0);
  EXPECT_FALSE(GuideView::Instance()->Lifted()) << "no cash-out hint for an award not paid";
  EXPECT_EQ(Text("MainUI/TopUI/MeiYuanBtn/MeiYuanNun"), "0");
  ASSERT_NE(GuideView::Instance()->scratchers, nullptr);
  EXPECT_TRUE(GuideView::Instance()->scratchers->canDrag);

  ASSERT_EQ(Play(std::string(SCRATCH_GUIDE_CARD) + COLLECT + "wait 1.5\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount("register"), 1);
  EXPECT_EQ(Text("GuideView/MeiYuanBtn/MeiYuanNun"), "1");
}

TEST_F(Guide, AClaimWhoseAnswerWasLostGoesOnToTheHintWithTheServersBalance) {
  StartClient();
  ASSERT_EQ(Play(TO_GUIDE), 0) << output;
  // The award taken by a request whose answer never reached the guide.
  bool taken = false;
  rt.runtime().Get<GameNetworkManager>().FetchGameReward(
      GameNetworkManager::GAME_CODE_REGISTER,
      [&](bool success, int32_t, const std::string&, const std::optional<GameServerData>&) { taken = success; });
  ASSERT_EQ(Play("wait 0.5\n"), 0);
  ASSERT_TRUE(taken);

  ASSERT_EQ(
      Play(std::string(SCRATCH_GUIDE_CARD) + "wait-for //GuideView//palpayObj 5\nwait 1\nexpect-hidden WinView\n"), 0)
      << output;
  EXPECT_EQ(Text("GuideView/MeiYuanBtn/MeiYuanNun"), "1");
  EXPECT_EQ(ServerLedgerCount("register"), 1);
  EXPECT_THAT(toasts->shown, ::testing::Not(Contains(StringConst::NETWORK_ERROR)));
}

TEST_F(Guide, TheBackKeyClosesTheGuideAndTheButtonsComeBackToTheMainScreen) {
  StartClient();
  ASSERT_EQ(Play(TO_GUIDE), 0) << output;
  const Place gold = PlaceOf(MainUI::ins()->GoldBtn);
  const Place cash = PlaceOf(MainUI::ins()->MeiYuanBtn);
  ASSERT_EQ(Play(std::string(SCRATCH_GUIDE_CARD) + COLLECT), 0) << output;
  ASSERT_TRUE(GuideView::Instance()->Lifted());

  ASSERT_EQ(Play("key back\nexpect-hidden GuideView\nwait 1\n"), 0) << output;
  ExpectBackInPlace(gold, cash);
  EXPECT_EQ(Text("MainUI/TopUI/MeiYuanBtn/MeiYuanNun"), "1");
  EXPECT_FALSE(GuideView::running(rt.runtime()));
  // The back key is the main screen's again: the exit confirmation.
  ASSERT_EQ(Play("key back\nwait-for EscapeView 5\n"), 0) << output;
}

}  // namespace
}  // namespace glorvin::test
