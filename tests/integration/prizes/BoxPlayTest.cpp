// The treasure box on the main screen against the local server, with the scratch game open under
// it: a ready box opens its pop-up, a tap plays the opening and the reward view shows what the
// server paid, which reaches the counter when it closes (cash numbered 1 too, as a bill to the cash
// counter); a box behind a video opens the closed pop-up first; an opening the server refuses says
// so, whether or not a video was watched for it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "PrizeSession.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "economy/TreasureManager.h"
#include "fx/PathMoveManager.h"
#include "games/box/TreasureOpenUI.h"
#include "net/DataScript.h"
#include "server/config/FaultInjector.h"
#include "wire/AssetType.h"
#include "wire/NumberText.h"
#include "wire/ServerPaths.h"

namespace glorvin::test {
namespace {

using ::testing::Contains;

// The first box 60 s after the visitor was made, the next ones 30 s after each opening; every
// second opening of a day needs a video. Each pays 4,000 coins.
constexpr const char* BOX_PLAN = R"({"box": {"firstCountdown": 60, "countdowns": [30], "videoEvery": 2,
    "interstitialEvery": 0, "rewards": [{"currency": "GOLD", "amount": 4000, "weight": 1}]}})";

constexpr const char* OPEN_READY_BOX =
    "advance 61\nwait 2.2\nclick //TreasureBox\nwait-for TreasureOpenUI//boxObj 5\nwait 0.6\n"
    "click TreasureOpenUI//boxObj\nwait-for WinView 5\nwait 3.2\n";

class BoxPlay : public PrizeSession {
 protected:
  TreasureManager& Box() { return rt.runtime().Get<TreasureManager>(); }
};

TEST_F(BoxPlay, AReadyBoxOpensAndItsRewardReachesTheCounter) {
  Start("", BOX_PLAN);
  const double goldBefore = ServerBalance("GOLD");
  ASSERT_EQ(Play("wait 1\nexpect-visible //card1//cover\n"), 0) << output;
  EXPECT_THAT(Text("//TreasureBox/TextBg/Countdown"), ::testing::StartsWith("00:00:5"));

  // The clock moves a minute on: the countdown follows it (ending on its next tick) and the box is
  // ready, over the cards.
  ASSERT_EQ(Play("advance 61\nwait 2.2\nexpect-hidden //TreasureBox/TextBg\nclick //TreasureBox\n"
                 "wait-for TreasureOpenUI//boxObj 5\nwait 0.6\nscreenshot box-ready.png\n"),
            0)
      << output;
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), goldBefore + 4000) << "the server granted the opening";
  EXPECT_EQ(Text("//GoldNum"), GroupedText(static_cast<float>(goldBefore))) << "nothing shown as paid yet";

  ASSERT_EQ(Play("wait 3\nexpect-hidden WinView\nclick TreasureOpenUI//boxObj\nwait-for WinView 5\nwait 3.2\n"
                 "expect-text WinView//coinNumberText 4,000\nscreenshot box-reward.png\n"
                 "click WinView//OkBtn\nexpect-hidden WinView\nexpect-hidden TreasureOpenUI\nwait 3\n"),
            0)
      << output;
  EXPECT_EQ(Text("//GoldNum"), GroupedText(static_cast<float>(goldBefore + 4000)));
  EXPECT_THAT(Text("//TreasureBox/TextBg/Countdown"), ::testing::MatchesRegex("00:00:[12][0-9]"))
      << "the next box's wait";
}

TEST_F(BoxPlay, ABoxBehindAVideoOpensAfterTheVideo) {
  Start("", BOX_PLAN);
  ASSERT_EQ(Play(std::string(OPEN_READY_BOX) + "click WinView//OkBtn\nwait 2\n"), 0) << output;
  const double goldBefore = ServerBalance("GOLD");

  ASSERT_EQ(Play("advance 31\nwait 2.2\nclick //TreasureBox\nwait-for TreasureClosedUI//UnlockBtn 5\nwait 0.6\n"
                 "screenshot box-video.png\n"),
            0)
      << output;
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), goldBefore) << "nothing opened before the video";
  // The video (rewarded at once without the native SDK) opens the box.
  ASSERT_EQ(
      Play("click TreasureClosedUI//UnlockBtn\nexpect-hidden TreasureClosedUI\nwait-for TreasureOpenUI//boxObj 5\n"
           "wait 0.6\nclick TreasureOpenUI//boxObj\nwait-for WinView 5\nwait 3.2\n"
           "expect-text WinView//coinNumberText 4,000\nclick WinView//OkBtn\nwait 3\n"),
      0)
      << output;
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), goldBefore + 4000);
  EXPECT_EQ(Text("//GoldNum"), GroupedText(static_cast<float>(goldBefore + 4000)));
}

TEST_F(BoxPlay, ARefusedOpeningSaysSoAndTheBoxCanBeTriedAgain) {
  Start("", BOX_PLAN);
  ASSERT_EQ(Play(std::string(OPEN_READY_BOX) + "click WinView//OkBtn\nwait 2\nadvance 31\nwait 2.2\n"), 0) << output;
  const double goldBefore = ServerBalance("GOLD");

  // The video is watched, but the opening fails: the player is told, and the box stays ready
  // without asking for the video again.
  ASSERT_TRUE(Fail(server_paths::GAME_REWARD, 500, 1));
  ASSERT_EQ(Play("click //TreasureBox\nwait-for TreasureClosedUI//UnlockBtn 5\nclick TreasureClosedUI//UnlockBtn\n"
                 "wait 1\nexpect-hidden TreasureOpenUI\n"),
            0)
      << output;
  EXPECT_THAT(toasts->shown, Contains(TreasureManager::OPEN_FAILED));
  EXPECT_TRUE(Box().videoWatched);
  EXPECT_TRUE(Box().wiggling) << "read again from the server: still ready";
  ASSERT_EQ(Play("click //TreasureBox\nwait-for TreasureOpenUI//boxObj 5\nexpect-hidden TreasureClosedUI\n"), 0)
      << output;
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), goldBefore + 4000);
}

TEST_F(BoxPlay, AfterAnOpeningTheServerRefusesTheButtonShowsTheServersCountdown) {
  Start("", BOX_PLAN);
  // The box looks ready here, but the server's clock has not reached it yet.
  ASSERT_EQ(Play("wait 0.5\n"), 0) << output;
  Box().GetProgress([&] {
    GameServerData ready = *Box().gameServerData;
    ready.countdown = 0;
    return ready;
  }());
  ASSERT_EQ(
      Play(
          "wait 0.5\nclick //TreasureBox\nwait 1\nexpect-hidden TreasureOpenUI\nexpect-visible //TreasureBox/TextBg\n"),
      0)
      << output;
  EXPECT_THAT(toasts->shown, Contains(TreasureManager::OPEN_FAILED));
  EXPECT_FALSE(Box().wiggling);
  EXPECT_THAT(Text("//TreasureBox/TextBg/Countdown"), ::testing::StartsWith("00:00:5"));
}

TEST_F(BoxPlay, CashNumberedOneFliesToTheCashCounterWhenTheRewardViewCloses) {
  Start("", BOX_PLAN);
  ASSERT_EQ(Play("wait 0.5\n"), 0) << output;
  // The local server pays no cash under this number, so the granted opening is the client's own:
  // its reply as the box's manager keeps and applies it, the pop-up shown as the box button shows it.
  DataScript& session = rt.runtime().Get<DataScript>();
  ASSERT_TRUE(Box().gameServerData);
  GameServerData granted = *Box().gameServerData;
  GameServerAward cash;
  cash.awardType = AssetNumber(AssetType::Cash);
  cash.currency = ASSET_CODE_MONEY;
  cash.amount = 2;
  granted.awards = {cash};
  GameServerAward balance = cash;
  balance.awardType = AssetNumber(AssetType::Money);
  balance.amount = session.amountMoney + 2;
  granted.balances = {balance};
  Box().gameServerData = granted;
  session.UpdateBalance(granted.balances);
  const std::string shownBefore = Text("//MeiYuanNun");
  int told = 0;
  Connection counter = EventCenter::StartListening(EventConst::ADD_MONEY, this, std::function<void()>([&] { ++told; }));
  TreasureOpenUI::Instance()->Show();

  // The reward view presents nothing for it and offers only its close button.
  ASSERT_EQ(Play("wait 0.6\nclick TreasureOpenUI//boxObj\nwait-for WinView 5\nwait 3.2\nclick WinView//CloseBtn\n"
                 "expect-hidden WinView\nwait 0.5\n"),
            0)
      << output;
  PathMoveManager* flights = PathMoveManager::Instance();
  ASSERT_NE(flights, nullptr);
  EXPECT_EQ(flights->moneyUsed.size(), 1u) << "one bill on its way to the cash counter";
  EXPECT_EQ(told, 0);
  EXPECT_EQ(Text("//MeiYuanNun"), shownBefore) << "the counter waits for the bill";

  ASSERT_EQ(Play("wait 2\n"), 0) << output;
  EXPECT_TRUE(flights->moneyUsed.empty());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Text("//MeiYuanNun"), GeneralText(session.amountMoney));
  EXPECT_NE(Text("//MeiYuanNun"), shownBefore);
}

}  // namespace
}  // namespace glorvin::test
