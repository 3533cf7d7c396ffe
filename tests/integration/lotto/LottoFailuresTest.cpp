// What the lotto does when the server cannot give it what it asked for: the draw running (30200)
// asks again after a wait that grows, telling the player once; a ticket the server did not take
// stays on the board to be sent again; a state that could not be had offers a retry.

#include <gtest/gtest.h>

#include "LottoSession.h"
#include "core/StringConst.h"
#include "games/lotto/LettoGame.h"
#include "server/config/FaultInjector.h"

namespace glorvin::test {
namespace {

class LottoFailures : public LottoSession {
 protected:
  static server::Fault Code(int32_t code, int times) {
    server::Fault fault;
    fault.code = code;
    fault.times = times;
    return fault;
  }
  static server::Fault Status(int status, int times) {
    server::Fault fault;
    fault.status = status;
    fault.times = times;
    return fault;
  }
};

TEST_F(LottoFailures, WhileTheDrawRunsTheStateIsAskedAgainLaterAndLaterAndThePlayerToldOnce) {
  Start();
  ASSERT_TRUE(Fault(Code(30200, 4)));
  ASSERT_EQ(Play("click MainUI//lettoBtn\nwait-for //LettoGame 10\nwait 0.5\n"), 0) << output;
  ASSERT_EQ(Play("wait 20\nexpect-visible //pickNumberPanel\n"), 0) << output;
  const std::vector<double> times = RequestTimes(LOTTO_PATH);
  ASSERT_EQ(times.size(), 5u) << "four refused, the fifth answered";
  // Waits of 1, 2, 4 and 8 s between the requests (give or take a frame).
  for (size_t i = 1; i < times.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(times[i] - times[i - 1], 1 << (i - 1), 0.1);
  }
  EXPECT_EQ(toasts->Count(StringConst::LETTO_DRAWING), 1);
  EXPECT_EQ(toasts->Count(StringConst::NETWORK_ERROR), 0);
}

TEST_F(LottoFailures, ATicketTheServerDidNotTakeStaysOnTheBoardToBeSentAgain) {
  Start();
  OpenLotto();
  ASSERT_EQ(Play("click //howPanel//playBtn\n" + PickTicket({5, 10, 15, 20, 25}, 3)), 0) << output;
  ASSERT_TRUE(Fault(Status(500, 1)));
  ASSERT_EQ(Play("click //pickNumberPanel/btn\nwait 1\nexpect-visible //pickNumberPanel\nexpect-hidden //drawingPanel\n"
                 "expect-text //pickNumberPanel/btn/btnText Looks Fine\n"
                 "expect-text //pickNumberPanel/pickNumbers/2/numText 15\n"
                 "expect-text //pickNumberPanel/pickNumbers/5/numText 3\n"),
            0)
      << output;
  EXPECT_EQ(toasts->Count(StringConst::NETWORK_ERROR), 1);
  // Refused while the draw runs: told so, the ticket still there.
  ASSERT_TRUE(Fault(Code(30200, 1)));
  ASSERT_EQ(Play("click //pickNumberPanel/btn\nwait 3\nexpect-visible //pickNumberPanel\n"
                 "expect-text //pickNumberPanel/pickNumbers/0/numText 5\n"),
            0)
      << output;
  EXPECT_EQ(toasts->Count(StringConst::LETTO_DRAWING), 1);
  // Sent again as it stands, it is taken.
  ASSERT_EQ(Play("click //pickNumberPanel/btn\nwait 1\nexpect-hidden //pickNumberPanel\n"
                 "expect-visible //drawingPanel/waitingObj\n"
                 "expect-text //drawingPanel/setOne/2/numText 15\n"),
            0)
      << output;
  ASSERT_NE(LettoGame::Instance(), nullptr);
  const LettoProgress* progress = LettoGame::Instance()->Progress();
  ASSERT_TRUE(progress && progress->current);
  ASSERT_EQ(progress->current->list.size(), 1u);
  EXPECT_EQ(progress->current->list[0].blueNumbers, (std::vector<int32_t>{5, 10, 15, 20, 25}));
  EXPECT_EQ(progress->current->list[0].redNumber, 3);
}

TEST_F(LottoFailures, AStateThatCouldNotBeHadOffersARetry) {
  Start();
  ASSERT_TRUE(Fault(Status(503, 1)));
  ASSERT_EQ(Play("click MainUI//lettoBtn\nwait-for //LettoGame 10\nwait 1\nexpect-visible //retryObj\n"
                 "expect-hidden //pickNumberPanel\nexpect-hidden //drawingPanel\nexpect-hidden LoadingView\n"),
            0)
      << output;
  EXPECT_EQ(toasts->Count(StringConst::NETWORK_ERROR), 1);
  ASSERT_EQ(Play("click //retryObj//retryBtn\nwait 1\nexpect-hidden //retryObj\nexpect-visible //howPanel\n"
                 "click //howPanel//playBtn\nexpect-visible //pickNumberPanel\n"),
            0)
      << output;
  // The lotto's tab again while it shows nothing asks again as well.
  ASSERT_TRUE(Fault(Status(503, 1)));
  ASSERT_EQ(Play("click MainUI//DailyCheckBtn\nwait 1\nclick MainUI//lettoBtn\nwait 1\nexpect-visible //retryObj\n"
                 "click MainUI//lettoBtn\nwait 1\nexpect-hidden //retryObj\nexpect-visible //pickNumberPanel\n"),
            0)
      << output;
}

}  // namespace
}  // namespace glorvin::test
