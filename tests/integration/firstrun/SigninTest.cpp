// The daily sign-in calendar against the local server, through the app's wiring: it opens once a
// day (a new visitor goes through the guide on the first), again when the day rolls over while
// the game stays open (the return from the background, the economy's roll-over), its claim pays
// the day's award into the counter and greys the button, doubling pays it twice, and a failed
// claim keeps the button for another try.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "FirstRunSession.h"
#include "core/StringConst.h"
#include "economy/GameStrategyManagers.h"
#include "economy/SlotManager.h"
#include "games/signin/SignView.h"
#include "net/DataScript.h"
#include "net/GameNetworkManager.h"
#include "scene/UIImage.h"
#include "scene/widgets/Button.h"
#include "wire/ServerPaths.h"

namespace glorvin::test {
namespace {

using ::testing::Contains;

class Signin : public FirstRunSession {
 protected:
  static constexpr const char* TOKEN_FIRST_PLAN =
      R"({"signin": {"doubled": true, "resetOnMiss": false,
                     "days": [{"currency": "LUCKY_SLOT", "amount": 3}, {"currency": "GOLD", "amount": 500}]}})";

  // The visitor past the guide, and the calendar of the next day open.
  void ToTomorrowsCalendar(const std::string& plan = "") {
    StartClient(plan);
    ASSERT_EQ(Play(PASS_GUIDE), 0) << output;
    ASSERT_EQ(Play(NextDay() + "wait-for //SignView//claimBtn 10\nwait 1\n"), 0) << output;
  }
  bool ClaimEnabled() {
    SignView* view = SignView::Instance();
    if (!view || !view->claimBtn) return false;
    const UIImage* image = view->claimBtn->GetNode().GetComponent<UIImage>();
    return view->claimBtn->IsEnabled() && image && image->raycastTarget && image->material == ImageMaterial::None;
  }
};

TEST_F(Signin, TheCalendarOpensOnceADayItsClaimPaysDayOneAndTheRedDotGoes) {
  StartClient();
  ASSERT_EQ(Play(PASS_GUIDE + std::string("wait 1\nexpect-hidden SignView\n")), 0)
      << "a new visitor's first day is the guide's: " << output;

  ASSERT_EQ(Play(NextDay() + "wait-for //SignView//claimBtn 10\nwait 1\n"), 0) << output;
  EXPECT_TRUE(Shown("//SignView//Day1/selectedObj"));
  EXPECT_FALSE(Shown("//SignView//Day1/doneObj"));
  EXPECT_FALSE(Shown("//SignView//Day2/selectedObj"));
  EXPECT_TRUE(ClaimEnabled());
  EXPECT_TRUE(Shown("MainUI//DailyCheckRed"));

  ASSERT_EQ(
      Play("click //SignView//claimBtn\nwait-for WinView 5\nwait 3.2\nexpect-text WinView//coinNumberText 1,000\n"), 0)
      << output;
  EXPECT_EQ(ServerLedgerCount("signin"), 1);
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), 1000);
  EXPECT_FALSE(ClaimEnabled());
  EXPECT_FALSE(Shown("MainUI//DailyCheckRed"));
  EXPECT_TRUE(Shown("//SignView//Day1/doneObj"));
  EXPECT_FALSE(Shown("//SignView//Day1/selectedObj"));

  ASSERT_EQ(Play("click WinView\nexpect-hidden WinView\nwait 2.5\nexpect-visible SignView\n"), 0) << output;
  EXPECT_EQ(Text("MainUI/TopUI/GoldBtn/GoldNum"), "1,000");

  // Closed, and not opened again that day; the next day it opens on day 2.
  ASSERT_EQ(Play("click //SignView//closeBtn\nexpect-hidden SignView\nbackground 60\nwait 1\nexpect-hidden SignView\n"),
            0)
      << output;
  ASSERT_EQ(Play(NextDay() + "wait-for //SignView//claimBtn 10\nwait 1\n"), 0) << output;
  EXPECT_TRUE(Shown("//SignView//Day1/doneObj"));
  EXPECT_TRUE(Shown("//SignView//Day2/selectedObj"));
  EXPECT_TRUE(ClaimEnabled());
  EXPECT_TRUE(Shown("MainUI//DailyCheckRed"));
}

TEST_F(Signin, TheEconomysRollOverOpensTheNewDaysCalendar) {
  StartClient();
  ASSERT_EQ(Play(PASS_GUIDE), 0) << output;
  // Midnight passes with the game in front: nothing until the economy moves to the next day.
  ASSERT_EQ(Play("advance " + std::to_string(PastMidnight()) + "\nwait 1\nexpect-hidden SignView\n"), 0) << output;
  GameStrategyManagers::Instance().slotManager->GotoTomorrow(nullptr);
  ASSERT_EQ(Play("wait-for //SignView//claimBtn 10\n"), 0) << output;
  EXPECT_TRUE(ClaimEnabled());
}

TEST_F(Signin, DoublingADaysTokensPaysThemTwice) {
  ToTomorrowsCalendar(TOKEN_FIRST_PLAN);
  EXPECT_TRUE(Shown("//SignView//Day1/tokenObj"));
  ASSERT_EQ(Play("click //SignView//claimBtn\nwait-for WinView//DoubleBtn 5\nexpect-text WinView//propNumberText x3\n"
                 "wait 1\nclick WinView//DoubleBtn\nwait 1\nexpect-text WinView//propNumberText x6\n"),
            0)
      << output;
  EXPECT_DOUBLE_EQ(ServerBalance("LUCKY_SLOT"), 6);
  EXPECT_EQ(ServerLedgerCount("signin-double"), 1);
  ASSERT_EQ(Play("click WinView//DoubleOkBtn\nexpect-hidden WinView\nwait 2\n"), 0) << output;
  EXPECT_EQ(Text("MainUI//SlotNumText"), "6");
  // Tokens on the main screen for the first time: the slot hint shows them once the calendar
  // has gone.
  EXPECT_FALSE(Shown("//Guid3"));
  ASSERT_EQ(Play("click //SignView//closeBtn\nwait-for //Guid3//closeBtn 5\n"), 0) << output;
  EXPECT_EQ(Text("//Guid3//numText"), "6");
}

TEST_F(Signin, TheRewardViewShowsWhatTheServerPaidNotThePlanReadEarlier) {
  ToTomorrowsCalendar();
  // The plan the client holds has gone stale: the server pays its own day 1.
  rt.runtime().Get<DataScript>().gameServerSingin->awards[0].amount = 1;
  SignView::Instance()->UpdateUI();
  ASSERT_EQ(Play("click //SignView//claimBtn\nwait-for WinView 5\nwait 3.2\nexpect-text WinView//coinNumberText 1,000\n"
                 "click WinView\nwait 2.5\n"),
            0)
      << output;
  EXPECT_EQ(Text("MainUI/TopUI/GoldBtn/GoldNum"), "1,000");
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), 1000);
}

TEST_F(Signin, AClaimWhoseAnswerWasLostMarksTheDayClaimedWithTheServersBalance) {
  ToTomorrowsCalendar();
  // The day taken by a request whose answer never reached the calendar.
  bool taken = false;
  rt.runtime().Get<GameNetworkManager>().FetchGameReward(
      GameNetworkManager::GAME_CODE_SIGNIN,
      [&](bool success, int32_t, const std::string&, const std::optional<GameServerData>&) { taken = success; });
  ASSERT_EQ(Play("wait 0.5\n"), 0);
  ASSERT_TRUE(taken);

  ASSERT_EQ(Play("click //SignView//claimBtn\nwait 1.5\nexpect-hidden WinView\n"), 0) << output;
  EXPECT_THAT(toasts->shown, ::testing::Not(Contains(StringConst::NETWORK_ERROR)));
  EXPECT_FALSE(ClaimEnabled());
  EXPECT_TRUE(Shown("//SignView//Day1/doneObj"));
  EXPECT_FALSE(Shown("MainUI//DailyCheckRed"));
  EXPECT_EQ(Text("MainUI/TopUI/GoldBtn/GoldNum"), "1,000");
  EXPECT_EQ(ServerLedgerCount("signin"), 1);
}

TEST_F(Signin, AFailedClaimKeepsTheButtonForAnotherTry) {
  ToTomorrowsCalendar();
  ASSERT_TRUE(Fail(server_paths::GAME_REWARD, 500, 1));
  ASSERT_EQ(Play("click //SignView//claimBtn\nwait 1\nexpect-hidden WinView\n"), 0) << output;
  EXPECT_THAT(toasts->shown, Contains(StringConst::NETWORK_ERROR));
  EXPECT_TRUE(ClaimEnabled());
  EXPECT_EQ(ServerLedgerCount("signin"), 0);
  EXPECT_TRUE(Shown("MainUI//DailyCheckRed"));
  EXPECT_TRUE(Shown("//SignView//Day1/selectedObj"));

  ASSERT_EQ(Play("click //SignView//claimBtn\nwait-for WinView 5\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount("signin"), 1);
  EXPECT_FALSE(ClaimEnabled());
}

}  // namespace
}  // namespace glorvin::test
