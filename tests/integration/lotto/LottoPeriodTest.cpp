// A lotto period against the local server, played with taps: a ticket picked on the boards and
// submitted, the countdown of the open period, the clock moved past the draw, the six winning
// balls dropping in one a second with the ticket's matches lighting up, the claim's reward view
// and the balances on the main screen equal to the server's. A second ticket by video, and a
// claim paying two kinds of money, each shown and flown to its own counter. A ticket still being
// filled when its period ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LottoSession.h"
#include "core/StringConst.h"
#include "games/lotto/LettoDrawingPanel.h"
#include "games/lotto/LettoExtraTickets.h"
#include "games/lotto/LettoGame.h"
#include "games/lotto/LettoPickNumber.h"
#include "games/lotto/LettoSetController.h"
#include "platform/Settings.h"
#include "wire/NumberText.h"

namespace glorvin::test {
namespace {

class LottoPeriod : public LottoSession {
 protected:
  LettoDrawingPanel* Drawing() { return LettoGame::Instance() ? LettoGame::Instance()->drawingPanel : nullptr; }
  // Which balls of a ticket row carry the highlight, as "110000".
  static std::string Lit(LettoSetController* row) {
    std::string lit;
    for (LettoPickNumber* ball : row->Numbers()) lit += ball->Highlighted() ? '1' : '0';
    return lit;
  }
  static LettoNumber Win(std::vector<int32_t> blue, int32_t red) {
    LettoNumber win;
    win.blueNumbers = std::move(blue);
    win.redNumber = red;
    return win;
  }
  std::string Balances() { return Text("MainUI//GoldNum") + " | " + Text("MainUI//MeiYuanNun"); }
  std::string ServerBalances() {
    return GroupedText(ServerBalance("GOLD")) + " | " + GeneralText(ServerBalance("USD"));
  }
};

TEST_F(LottoPeriod, ATicketIsDrawnMatchedAndPaidIntoTheCounter) {
  Start();
  // Three blue numbers of the ticket are drawn: the 0.5 cash level.
  Draws(Win({3, 17, 28, 10, 11}, 9));
  OpenLotto();
  ASSERT_EQ(Play("expect-visible //howPanel\nclick //howPanel//playBtn\n" + PickTicket({3, 17, 28, 41, 59}, 7) +
                 "expect-text //pickNumberPanel/btn/btnText Looks Fine\n"
                 "click //pickNumberPanel/btn\nwait 1\n"
                 "expect-hidden //pickNumberPanel\nexpect-visible //drawingPanel/waitingObj\n"),
            0)
      << output;
  // The open period's countdown: the period ends 60 s after it began, a few seconds ago.
  EXPECT_THAT(Text("//countdownText"), ::testing::MatchesRegex("00:00:[45][0-9]"));
  EXPECT_EQ(Text("//drawingPanel/setOne/0/numText"), "3");
  EXPECT_EQ(Text("//drawingPanel/setOne/5/numText"), "7");
  EXPECT_TRUE(Shown("//drawingPanel/getExtraBtn"));
  const double cashBefore = ServerBalance("USD");

  // Past the period's end and its draw: the countdown follows the clock, the state shows the draw.
  ASSERT_EQ(Play("advance 75\nwait-for //drawingPanel/drawingObj 5\n"), 0) << output;
  ASSERT_NE(Drawing(), nullptr);
  EXPECT_TRUE(LettoGame::Instance()->isRunning);
  EXPECT_THAT(Text("//drawingPanel/dateText"), ::testing::StartsWith("Wining Numbers "));
  EXPECT_EQ(Lit(Drawing()->setOne), "000000") << "the ticket waits in grey while the balls drop";
  // A ball a second, each landing half a second after it starts: two have landed.
  ASSERT_EQ(Play("wait 2.2\n"), 0) << output;
  EXPECT_EQ(Lit(Drawing()->setOne), "110000");
  EXPECT_FALSE(Shown("//finishObj"));
  ASSERT_EQ(Play("wait-for //finishObj 5\nexpect-visible //hitTitleObj\nexpect-hidden //failTitleObj\n"
                 "wait-for WinView 5\nwait 0.5\nexpect-text WinView//moneyNumberText $0.5\n"),
            0)
      << output;
  EXPECT_EQ(Lit(Drawing()->setOne), "111000");
  EXPECT_FALSE(LettoGame::Instance()->isRunning);
  EXPECT_DOUBLE_EQ(ServerBalance("USD"), cashBefore + 0.5);

  // OK: the bill flies to the cash counter, which then shows the server's balance.
  ASSERT_EQ(Play("click WinView//MoneyBtn\nexpect-hidden WinView\nwait 3\n"), 0) << output;
  EXPECT_EQ(Balances(), ServerBalances());
  EXPECT_EQ(Text("MainUI//MeiYuanNun"), "0.5");

  // Play again: an empty ticket for the period now open.
  ASSERT_EQ(Play("click //playAgainBtn\nwait 0.5\nexpect-visible //pickNumberPanel\nexpect-hidden //drawingPanel\n"
                 "expect-text //pickNumberPanel/btn/btnText Quick Pick\n"),
            0)
      << output;
  EXPECT_FALSE(Shown("//pickNumberPanel/pickNumbers/0/numText"));
}

TEST_F(LottoPeriod, TwoTicketsPayingCoinsAndCashMoveBothCounters) {
  Start();
  // The first ticket matches only the red number (200 coins), the second three blue (0.5 cash).
  Draws(Win({20, 21, 22, 50, 51}, 7));
  OpenLotto();
  ASSERT_EQ(Play("click //howPanel//playBtn\n" + PickTicket({1, 2, 3, 4, 5}, 7) +
                 "click //pickNumberPanel/btn\nwait 1\nexpect-visible //drawingPanel/getExtraBtn\n"
                 "expect-visible //getExtraBtn/videoIcon\n"
                 // Without the native SDK a reward video rewards at once.
                 "click //drawingPanel/getExtraBtn\nwait 0.5\nexpect-visible //pickNumberPanel\n"),
            0)
      << output;
  LettoGame* game = LettoGame::Instance();
  ASSERT_NE(game, nullptr);
  const std::string period = game->Progress()->current->period;
  Settings& settings = rt.runtime().Get<Settings>();
  EXPECT_TRUE(settings.HasKey(period + "LOTTO_MORE"));

  // Back to the countdown without a second ticket (the lotto left and opened again): the extra
  // ticket needs no second video now.
  ASSERT_EQ(Play("click MainUI//DailyCheckBtn\nwait 1\nexpect-hidden //LettoGame\n"), 0) << output;
  OpenLotto();
  ASSERT_EQ(Play("expect-visible //drawingPanel/waitingObj\nexpect-hidden //getExtraBtn/videoIcon\n"
                 "click //drawingPanel/getExtraBtn\nwait 0.5\nexpect-visible //pickNumberPanel\n" +
                 PickTicket({20, 21, 22, 30, 31}, 1) + "click //pickNumberPanel/btn\nwait 1\n" +
                 "expect-visible //drawingPanel/setTwo\nexpect-hidden //drawingPanel/getExtraBtn\n"
                 "expect-hidden //drawingPanel/historyBtn\n"),
            0)
      << output;
  const double coinsBefore = ServerBalance("GOLD");
  const double cashBefore = ServerBalance("USD");

  // The draw: both tickets light up where they match, then one reward view per kind.
  ASSERT_EQ(Play("advance 75\nwait-for //drawingPanel/drawingObj 5\nwait-for WinView 10\n"
                 "wait 1.5\nexpect-text WinView//coinNumberText 200\n"),
            0)
      << output;
  EXPECT_EQ(Lit(Drawing()->setOne), "000001");
  EXPECT_EQ(Lit(Drawing()->setTwo), "111000");
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), coinsBefore + 200);
  EXPECT_DOUBLE_EQ(ServerBalance("USD"), cashBefore + 0.5);
  ASSERT_EQ(Play("click WinView//OkBtn\nexpect-hidden WinView\nwait-for WinView 5\nwait 0.5\n"
                 "expect-text WinView//moneyNumberText $0.5\nclick WinView//MoneyBtn\nexpect-hidden WinView\n"
                 "wait 3\n"),
            0)
      << output;
  EXPECT_EQ(Balances(), ServerBalances());

  // The period is over: its extra-ticket key is gone with it.
  EXPECT_FALSE(settings.HasKey(period + "LOTTO_MORE"));
  EXPECT_EQ(settings.GetString(LettoExtraTickets::PERIODS_KEY), "");
}

TEST_F(LottoPeriod, ATicketFilledAsThePeriodEndsWaitsOutTheDrawAndGoesIntoTheNextPeriod) {
  Start(PLAN, 50);
  OpenLotto();
  ASSERT_NE(LettoGame::Instance(), nullptr);
  const std::string first = LettoGame::Instance()->Progress()->current->period;
  ASSERT_EQ(Play("click //howPanel//playBtn\n" + PickTicket({4, 8, 15, 16, 23}, 9) +
                 "expect-visible //pickNumberPanel/datePill\nexpect-hidden //pickNumberPanel/drawingPill\n"),
            0)
      << output;
  // The period ends on the board: it says the draw runs, and the ticket waits with it.
  ASSERT_EQ(Play("wait 11\nexpect-visible //pickNumberPanel/drawingPill\nexpect-hidden //pickNumberPanel/datePill\n"
                 "click //pickNumberPanel/btn\nwait 0.5\nexpect-visible //pickNumberPanel\n"
                 "expect-text //pickNumberPanel/pickNumbers/4/numText 23\n"
                 "expect-text //pickNumberPanel/pickNumbers/5/numText 9\n"),
            0)
      << output;
  EXPECT_EQ(toasts->Count(StringConst::LETTO_DRAWING), 1);
  // Once drawn, the next period is open and the same ticket goes into it.
  ASSERT_EQ(Play("wait 10\nexpect-visible //pickNumberPanel/datePill\nclick //pickNumberPanel/btn\nwait 1\n"
                 "expect-visible //drawingPanel/waitingObj\nexpect-text //drawingPanel/setOne/4/numText 23\n"),
            0)
      << output;
  const LettoProgress* progress = LettoGame::Instance()->Progress();
  ASSERT_TRUE(progress && progress->current);
  EXPECT_NE(progress->current->period, first);
  ASSERT_EQ(progress->current->list.size(), 1u);
  EXPECT_EQ(progress->current->list[0].blueNumbers, (std::vector<int32_t>{4, 8, 15, 16, 23}));
  EXPECT_EQ(toasts->Count(StringConst::NETWORK_ERROR), 0);
}

}  // namespace
}  // namespace glorvin::test
