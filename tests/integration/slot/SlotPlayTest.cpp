// A player's spins against the local server through the real wiring: a free spin that hits and
// pays into the counter, one that misses and pays nothing, a token spin paid before the reels
// run, the video button's cool-down, leaving during and after a spin, and the failures a spin can
// meet (a refused credit, a refused token payment, a credit beyond the server's bound).

#include <gtest/gtest.h>

#include "SlotSession.h"
#include "core/StringConst.h"
#include "economy/GameManager.h"
#include "economy/GameStrategyManagers.h"
#include "economy/SlotManager.h"
#include "net/ConfigNetworkManager.h"
#include "scene/widgets/Button.h"
#include "ui/dialogs/AdFailedView.h"
#include "ui/main/MainUI.h"
#include "wire/NumberText.h"

namespace glorvin::test {
namespace {

// The spins here run through the real client and server. A test sets the slot's strategy, plays by
// script, and then compares the reels, the texts on screen and the server's own balance and
// ledger.
class SlotPlay : public SlotSession {
 protected:
  // "HH:mm:ss" as seconds.
  static int Seconds(const std::string& text) {
    // Cuts at fixed places, so each part needs two digits: "00:01:05" gives 0 + 60 + 5 = 65. A
    // text shorter than that makes substr or stoi throw, which fails the test.
    return std::stoi(text.substr(0, 2)) * 3600 + std::stoi(text.substr(3, 2)) * 60 + std::stoi(text.substr(6, 2));
  }
};

// Two free spins (B = 2), then video spins without cool-downs; one prize, 8,000 coins on symbol 3.
SlotStrategy EightThousand(int32_t rate, std::vector<SlotPropStrategy> tokens = {TokenSpins(2, 36)}) {
  // `rate` is the chance of a hit in percent. The tests use 100 and 0, which make the result of a
  // spin certain whatever the seed.
  return Slot(Motivation(2, 0, 0, 0, 10), {SlotPrize("3", 8000, 1)}, rate, std::move(tokens));
}

TEST_F(SlotPlay, AFreeSpinThatHitsLandsOnTheSymbolAndPaysIntoTheCounter) {
  OpenSlot(EightThousand(100));
  const double gold = ServerBalance("GOLD");
  EXPECT_TRUE(Shown("//SlotGame//freeBtn"));
  ASSERT_EQ(Play(FREE_SPIN_TO_REWARD), 0) << output;
  // Reels count symbols from 0 while prize ids count from 1, so prize "3" shows as 2.
  EXPECT_EQ(Middle(), (std::vector<int>{2, 2, 2})) << "symbol id - 1 on every reel";
  ASSERT_EQ(Play("expect-text WinView//coinNumberText 8,000\n"
                 "expect-text //SlotGame//lastWinText 8,000\n"
                 "screenshot reward.png\n"),
            0)
      << output;
  // Checked while the reward view is still open: the server has credited the prize before the
  // player collects it. The counter on the main screen is compared only after the view is closed
  // and its animation has had time to end.
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), gold + 8000);
  EXPECT_EQ(ServerLedgerCount("20301"), 1);
  ASSERT_EQ(Play("click WinView//OkBtn\nexpect-hidden WinView\nwait 3\n"), 0) << output;
  EXPECT_EQ(Text("//GoldNum"), GroupedText(gold + 8000)) << "the counter shows the server's balance";
  EXPECT_FALSE(Machine()->isRunning);
}

// A prize is drawn even when the rate makes the spin miss, so the test has to show that the draw
// reaches neither the server nor the counter.
TEST_F(SlotPlay, ASpinThatMissesShowsTwoEqualSymbolsAndAThirdAndPaysNothing) {
  OpenSlot(EightThousand(0));
  const double gold = ServerBalance("GOLD");
  const std::string shown = Text("//GoldNum");
  ASSERT_EQ(Play("click //SlotGame//freeBtn\nwait 6\nexpect-hidden WinView\nexpect-text //SlotGame//lastWinText 0\n"),
            0)
      << output;
  const std::vector<int> row = Middle();
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[1], row[0]);
  // A miss is always laid out as s, s, s + 1, so it can never look like three equal symbols.
  EXPECT_EQ(row[2], row[0] + 1);
  EXPECT_FALSE(Machine()->isRunning);
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), gold) << "the drawn prize is not credited";
  EXPECT_EQ(ServerLedgerCount("20301"), 0);
  EXPECT_EQ(Text("//GoldNum"), shown);
}

// The visitor starts with 7 tokens and a spin costs 5. The first spin leaves 2, too few for a
// second, so one test covers both the payment and the pop-up.
TEST_F(SlotPlay, ATokenSpinIsPaidBeforeTheReelsRunAndTooFewTokensOpenThePopUp) {
  OpenSlot(EightThousand(100), R"({"startBalances": [{"currency": "LUCKY_SLOT", "amount": 7}]})");
  EXPECT_EQ(Text("//SlotGame//couponNumText"), "7");
  EXPECT_EQ(Text("//SlotGame//couponNeedText"), "x5");
  // -1 means that no reel has been seen running yet. Only the first change to Running is recorded,
  // so later ones cannot replace the balance read at that moment.
  double tokensWhenRunning = -1;
  Connection watch = Machine()->slotCtrs.front()->onStatusChange.Connect([&](SlotMachine::Status status) {
    if (status == SlotMachine::Status::Running && tokensWhenRunning < 0)
      tokensWhenRunning = ServerBalance("LUCKY_SLOT");
  });
  ASSERT_EQ(Play("click //SlotGame//couponBtn\nwait-for WinView 8\nwait 2\n"), 0) << output;
  // 7 - 5 = 2 at the instant the first reel starts. A payment made only after the spin would still
  // read 7 here.
  EXPECT_DOUBLE_EQ(tokensWhenRunning, 2) << "the server took the tokens before the reels ran";
  EXPECT_EQ(Text("//SlotGame//couponNumText"), "2");
  EXPECT_EQ(Text("MainUI//SlotNumText"), "2");
  EXPECT_EQ(Middle(), (std::vector<int>{2, 2, 2}));

  ASSERT_EQ(Play("click WinView//OkBtn\nwait 3\n"
                 "click //SlotGame//couponBtn\n"
                 "wait-for AdFailedView 2\n"
                 "expect-text AdFailedView//titleText \"You have not enough coupon\"\n"
                 "expect-text AdFailedView//tipsText \"Play scratch card to win more!\"\n"
                 "expect-text AdFailedView//buttonText \"PLAY NOW\"\n"
                 "screenshot not-enough-coupon.png\n"
                 "click AdFailedView//okBtn\n"
                 "wait 2\n"
                 "expect-hidden AdFailedView\n"),
            0)
      << output;
  EXPECT_DOUBLE_EQ(ServerBalance("LUCKY_SLOT"), 2) << "nothing more was paid";
  // The pop-up's button leads to the scratch game. The pointer is asserted first because the next
  // line goes through it.
  ASSERT_NE(rt.runtime().Get<GameManager>().currentGame.Get(), nullptr);
  EXPECT_EQ(rt.runtime().Get<GameManager>().currentGame->GetName(), GameManager::SCRATCH_GAME);
}

TEST_F(SlotPlay, ARefusedTokenPaymentSpinsNothingAndSaysSo) {
  OpenSlot(EightThousand(100), R"({"startBalances": [{"currency": "LUCKY_SLOT", "amount": 7}]})");
  // A token spin calls this address first to pay, so the failure hits the payment. In the
  // refused-credit test the free spin has nothing to pay, and the same failure hits the prize
  // instead.
  ASSERT_TRUE(Fail("/api/v1/account/dbalance", 500, 1));
  ASSERT_EQ(Play("click //SlotGame//couponBtn\nwait 2\nexpect-hidden WinView\n"), 0) << output;
  EXPECT_TRUE(Toasted(StringConst::NETWORK_ERROR));
  EXPECT_FALSE(Machine()->isRunning);
  // The machine's own flag could be down while a reel still turns, so each reel is asked as well.
  for (SlotMachine* reel : Machine()->slotCtrs) EXPECT_FALSE(reel->IsRunning());
  EXPECT_DOUBLE_EQ(ServerBalance("LUCKY_SLOT"), 7);
  EXPECT_EQ(Text("//SlotGame//couponNumText"), "7") << "the count shown is the server's";
  EXPECT_EQ(ServerLedgerCount("20301"), 0);
}

// The rate of 100 makes this spin a hit, but the credit is settled before the reels stop, so they
// can still land on a losing row once the server has refused.
TEST_F(SlotPlay, ARefusedCreditLandsTheReelsWithoutAPrizeAndSaysTheNetworkFailed) {
  OpenSlot(EightThousand(100));
  const double gold = ServerBalance("GOLD");
  ASSERT_TRUE(Fail("/api/v1/account/dbalance", 500, 1));
  ASSERT_EQ(Play("click //SlotGame//freeBtn\nwait 6\nexpect-hidden WinView\nexpect-text //SlotGame//lastWinText 0\n"),
            0)
      << output;
  EXPECT_TRUE(Toasted(StringConst::NETWORK_ERROR));
  EXPECT_FALSE(Machine()->LastSpinPaid());
  const std::vector<int> row = Middle();
  EXPECT_NE(row[2], row[0]) << "the reels show no win that was not paid";
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), gold);
  EXPECT_FALSE(Machine()->isRunning);
}

TEST_F(SlotPlay, ACreditBeyondTheServersBoundIsRefusedAndShownAsAFailure) {
  // The server serves prizes up to 8,000 coins; this client's strategy draws 600,000.
  Start("", SlotDocument(EightThousand(100)));
  // The client's copy is replaced after start-up, so client and server disagree on purpose.
  // Rebuild() has to follow, since the managers work from what they built earlier, and the machine
  // is opened only after both.
  rt.runtime().Get<ConfigNetworkManager>().slotStrategy =
      Slot(Motivation(2, 0, 0, 0, 10), {SlotPrize("9", 600000, 1)}, 100);
  rt.runtime().Get<GameStrategyManagers>().Rebuild();
  ASSERT_EQ(Play("click MainUI//SlotBtn\nwait 1\n"), 0) << output;
  const double gold = ServerBalance("GOLD");
  ASSERT_EQ(Play("click //SlotGame//freeBtn\nwait 6\nexpect-hidden WinView\n"), 0) << output;
  // The refusal looks to the player like a failed connection: the same toast, no reward view and
  // an unchanged balance.
  EXPECT_TRUE(Toasted(StringConst::NETWORK_ERROR));
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), gold);
}

TEST_F(SlotPlay, APrizeNumberWithoutASymbolLosesTheSpinAndTheReelsStillLand) {
  Start("", SlotDocument(EightThousand(100)));
  // With symbol = id - 1 these ids would give -1 and 9, just outside the symbols on either side.
  for (const char* id : {"0", "10"}) {
    SCOPED_TRACE(std::string("prize ") + id);
    // The first value is higher than in the other tests because the free button is pressed once
    // for each id, and the second pass still needs a free spin.
    rt.runtime().Get<ConfigNetworkManager>().slotStrategy =
        Slot(Motivation(5, 0, 0, 0, 10), {SlotPrize(id, 8000, 1)}, 100);
    rt.runtime().Get<GameStrategyManagers>().Rebuild();
    ASSERT_EQ(Play("click MainUI//SlotBtn\nwait 1\n"), 0) << output;
    const double gold = ServerBalance("GOLD");
    // Errors pile up over both passes, so each pass compares with the count at its own start.
    const size_t errors = rt.errors.size();
    ASSERT_EQ(Play("click //SlotGame//freeBtn\nwait 6\nexpect-hidden WinView\nexpect-text //SlotGame//lastWinText 0\n"),
              0)
        << output;
    EXPECT_FALSE(Machine()->isRunning) << "every reel landed";
    const std::vector<int> row = Middle();
    EXPECT_EQ(row[2], row[0] + 1);
    EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), gold) << "a lost spin pays nothing";
    ASSERT_EQ(rt.errors.size(), errors + 1) << "one error line";
    EXPECT_NE(rt.errors.back().find("prize id " + std::string(id) + " has no symbol"), std::string::npos)
        << rt.errors.back();
    // Back to the scratch cards, so that the next pass opens the machine anew with the strategy it
    // has just put in place.
    ASSERT_EQ(Play("click //SlotGame//closeBtn\nwait-for //card1//cover 10\n"), 0) << output;
  }
}

// Follows one cool-down from start to end: a video spin starts it, a tap during it is turned down,
// and the button opens again by itself. The waits are worked out from the countdown on screen, not
// from fixed times.
TEST_F(SlotPlay, TheVideoButtonCoolsDownWithACountdownAndOpensAgainAtItsEnd) {
  // Every spin needs a video (B = 1); each video spin after the first waits 30 s.
  OpenSlot(Slot(Motivation(1, 0, 0, 30, 5), {SlotPrize("3", 8000, 1)}, 100));
  ASSERT_TRUE(Shown("//SlotGame//videoBtn"));
  EXPECT_FALSE(Shown("//SlotGame//freeBtn"));
  EXPECT_FALSE(Shown("//SlotGame//videoCountDownText"));
  // Without the native SDK the video rewards at once.
  ASSERT_EQ(Play("click //SlotGame//videoBtn\nwait-for WinView 8\nwait 3.2\nclick WinView\n"), 0) << output;
  ASSERT_EQ(ServerLedgerCount("20301"), 1);
  EXPECT_TRUE(Shown("//SlotGame//videoCountDownText"));
  EXPECT_FALSE(Machine()->videoBtn->IsEnabled());
  // The countdown started with the spin's reply, 30 s before the next video spin.
  const int at = Seconds(Text("//SlotGame//videoCountDownText"));
  // The spin, the reward view and the 3.2 s wait have already used up part of the 30 s, so the
  // text must be below 30, but not by more than 10.
  EXPECT_GT(at, 20);
  EXPECT_LT(at, 30);
  ASSERT_EQ(Play("wait 10\nscreenshot video-cooling-down.png\nclick //SlotGame//videoBtn\nwait 1\n"), 0) << output;
  const int later = Seconds(Text("//SlotGame//videoCountDownText"));
  // 10 s of waiting and 1 s after the tap make 11. The tolerance of 1 allows for the text showing
  // whole seconds only.
  EXPECT_NEAR(later, at - 11, 1);
  EXPECT_TRUE(Toasted(SlotGame::VIDEO_COOL_DOWN)) << "a grey tap says why";
  EXPECT_EQ(ServerLedgerCount("20301"), 1);
  // Stops about one second before the end. If the countdown reads 13, this waits 12 and it must
  // still be shown; the 2 s further on then carry it past zero.
  ASSERT_EQ(Play("wait " + std::to_string(later - 1) + "\nexpect-visible //SlotGame//videoCountDownText\n"), 0)
      << output;
  EXPECT_FALSE(Machine()->videoBtn->IsEnabled());
  ASSERT_EQ(Play("wait 2\nexpect-hidden //SlotGame//videoCountDownText\n"), 0) << output;
  EXPECT_TRUE(Machine()->videoBtn->IsEnabled()) << "recomputed when the countdown ends";
  ASSERT_EQ(Play("click //SlotGame//videoBtn\nwait-for WinView 8\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount("20301"), 2);
}

// With a first value of 2 only the first spin is free and the next needs a video, so the free
// button coming back after the day has passed can only be the new day's count.
TEST_F(SlotPlay, ASpinAfterTheServerDayEndedStartsTheNewDaysFreeSpins) {
  OpenSlot(Slot(Motivation(2, 0, 0, 0, 5), {SlotPrize("3", 8000, 1)}, 100));
  ASSERT_EQ(Play(std::string(FREE_SPIN_TO_REWARD) + "click WinView//OkBtn\nwait 2\nexpect-hidden //SlotGame//freeBtn\n"
                                                    "expect-visible //SlotGame//videoBtn\n"),
            0)
      << output;
  // The video button is still on screen after the jump of 86,400 s, one day, because nothing has
  // recomputed the buttons yet. The spin made with it still pays, and the new day's buttons appear
  // after it.
  ASSERT_EQ(Play("advance 86400\nclick //SlotGame//videoBtn\nwait-for WinView 8\nwait 2\nclick WinView//OkBtn\n"
                 "wait 3\nexpect-visible //SlotGame//freeBtn\nexpect-hidden //SlotGame//videoBtn\n"),
            0)
      << output;
  // The manager has moved on to the new day, so it no longer takes the present for the day after
  // its own.
  EXPECT_FALSE(Machine()->slotManager->IsTomorrow());
  EXPECT_EQ(ServerLedgerCount("20301"), 2);
}

TEST_F(SlotPlay, LeavingDuringASpinIsRefusedAndAfterItEntersTheScratchCards) {
  OpenSlot(EightThousand(100));
  // Half a second into the spin the reels are still turning, so the close button is pressed in the
  // middle of it.
  ASSERT_EQ(Play("click //SlotGame//freeBtn\nwait 0.5\nclick //SlotGame//closeBtn\nwait 0.2\n"), 0) << output;
  EXPECT_TRUE(Toasted(SlotGame::STILL_SPINNING));
  GameManager& games = rt.runtime().Get<GameManager>();
  ASSERT_NE(games.currentGame.Get(), nullptr);
  EXPECT_EQ(games.currentGame->GetName(), SlotGame::TYPE_NAME);
  // The other tabs wait for the spin too.
  ASSERT_EQ(Play("click MainUI//DailyCheckBtn\nwait 0.2\n"), 0) << output;
  // Checked again after tapping another tab: the way out through the main screen is barred as
  // well, not just the machine's own close button.
  EXPECT_EQ(games.currentGame->GetName(), SlotGame::TYPE_NAME);
  ASSERT_EQ(Play("wait-for WinView 8\nwait 2\nclick WinView//OkBtn\nwait 1\nclick //SlotGame//closeBtn\n"
                 "wait-for //card1//cover 10\nwait 1\nexpect-hidden SlotGame\n"),
            0)
      << output;
  EXPECT_EQ(games.currentGame->GetName(), GameManager::SCRATCH_GAME);
  // Leaving the machine has to move the tab along with the game, or the main screen would mark a
  // tab that is not the one shown.
  EXPECT_EQ(MainUI::ins()->selectedIndex, 0) << "the scratch cards' tab";
}

TEST_F(SlotPlay, WithVideosUnavailableThePopUpOpensAndItsButtonLeadsOn) {
  OpenSlot(Slot(Motivation(1, 0, 0, 0, 5), {SlotPrize("3", 8000, 1)}, 100));
  // Set once the machine is open and before the tap, so the lack of videos is met at the moment
  // one is asked for.
  rt.runtime().Get<Configuration>().Set("sdk.videos_unavailable", std::string("1"));
  ASSERT_EQ(Play("click //SlotGame//videoBtn\n"
                 "wait-for AdFailedView 2\n"
                 "expect-text AdFailedView//titleText \"Oops,Ad is not ready\"\n"
                 "expect-text AdFailedView//tipsText \"Play the Scratch to get more tokens or cash.\"\n"
                 "expect-text AdFailedView//buttonText OK\n"
                 "screenshot ad-not-ready.png\n"
                 "click AdFailedView//okBtn\n"
                 "wait-for //card1//cover 10\n"
                 "expect-hidden AdFailedView\n"),
            0)
      << output;
  EXPECT_EQ(rt.runtime().Get<GameManager>().currentGame->GetName(), GameManager::SCRATCH_GAME);
  EXPECT_EQ(MainUI::ins()->selectedIndex, 0) << "the tab follows the game the pop-up entered";
  // The ledger shows that a spin without its video did not take place, whatever the pop-up led to
  // afterwards.
  EXPECT_EQ(ServerLedgerCount("20301"), 0) << "no video, no spin";
}

TEST_F(SlotPlay, DoublingATokenPrizePaysItOnceMoreUnderTheDoublingCode) {
  OpenSlot(Slot(Motivation(2, 0, 0, 0, 10), {SlotPrize("4", 3, 1, "LUCKY_SLOT")}, 100));
  ASSERT_EQ(Play(FREE_SPIN_TO_REWARD), 0) << output;
  EXPECT_EQ(Middle(), (std::vector<int>{3, 3, 3}));
  // The visitor holds no tokens before this spin, so the balance can be compared with plain
  // numbers: 3 for the prize and 6 once it is doubled.
  EXPECT_DOUBLE_EQ(ServerBalance("LUCKY_SLOT"), 3);
  ASSERT_EQ(Play("expect-text WinView//propNumberText x3\n"
                 "expect-visible WinView//DoubleBtn\n"
                 "click WinView//DoubleBtn\n"
                 "wait 1\n"
                 "expect-text WinView//propNumberText x6\n"
                 "expect-hidden WinView//DoubleBtn\n"),
            0)
      << output;
  EXPECT_DOUBLE_EQ(ServerBalance("LUCKY_SLOT"), 6) << "the video paid the prize once more";
  // The doubled part is a second credit of 3 entered under its own kind, 20302, while the spin's
  // prize is counted under 20301. The server thus holds two entries rather than one raised to 6.
  EXPECT_EQ(ServerLedgerCount("20302"), 1);
  ASSERT_EQ(Play("click WinView//DoubleOkBtn\nexpect-hidden WinView\nwait 3\n"), 0) << output;
  EXPECT_EQ(Text("//SlotGame//couponNumText"), "6") << "the count shown is the server's";
  EXPECT_EQ(Text("MainUI//SlotNumText"), "6");
}

TEST_F(SlotPlay, ThePopUpsCloseButtonAndTheBackKeyLeaveThePlayerAtTheMachine) {
  OpenSlot(Slot(Motivation(1, 0, 0, 0, 5), {SlotPrize("3", 8000, 1)}, 100));
  rt.runtime().Get<Configuration>().Set("sdk.videos_unavailable", std::string("1"));
  // Both ways out must leave the machine ready for use. The second pass proves it, since it starts
  // by pressing the video button that the first one returned to.
  for (const char* close : {"click AdFailedView//closeBtn", "key back"}) {
    SCOPED_TRACE(close);
    ASSERT_EQ(Play("click //SlotGame//videoBtn\nwait-for AdFailedView 2\nwait 0.5\n" + std::string(close) +
                   "\nwait 1\nexpect-hidden AdFailedView\nexpect-visible //SlotGame//videoBtn\n"),
              0)
        << output;
    EXPECT_EQ(rt.runtime().Get<GameManager>().currentGame->GetName(), SlotGame::TYPE_NAME);
  }
  // The cleanup the machine left is forgotten when it goes.
  ASSERT_EQ(Play("click //SlotGame//closeBtn\nwait-for //card1//cover 10\n"), 0) << output;
  EXPECT_FALSE(static_cast<bool>(AdFailedView::removeDelegate()));
}

// An empty optional gives a strategy document with no slot part. The machine still opens and shows
// its buttons, but a tap on the free one only brings up the message, and no spin or ledger entry
// follows.
TEST_F(SlotPlay, ADocumentWithoutTheSlotOpensTheMachineClosed) {
  OpenSlot(std::nullopt);
  ASSERT_EQ(Play("expect-visible //SlotGame//messageText\n"
                 "expect-text //SlotGame//messageText \"" +
                 std::string(SlotGame::CLOSED) +
                 "\"\n"
                 "click //SlotGame//freeBtn\nwait 1\n"
                 "screenshot closed.png\n"),
            0)
      << output;
  EXPECT_TRUE(Toasted(SlotGame::CLOSED));
  EXPECT_FALSE(Machine()->isRunning);
  EXPECT_EQ(ServerLedgerCount("20301"), 0);
  ASSERT_EQ(Play("click //SlotGame//closeBtn\nwait-for //card1//cover 10\n"), 0) << output;
}

// A hit of each kind of prize: once collected, its counter on the main screen shows the server's
// balance.
struct PrizeKind {
  const char* currency;
  // Added to a balance held as a double. The amounts used below are whole numbers that a float
  // holds exactly, so the sum can be compared without a tolerance.
  float amount;
  // The script path of the text on the main screen that shows this currency.
  const char* counter;
  // Turns a balance into the text its counter should show, as each counter writes numbers in its
  // own way. A plain function pointer, so only lambdas without captures fit.
  std::string (*shown)(double balance);
};

class SlotPrizeKinds : public SlotSession, public ::testing::WithParamInterface<PrizeKind> {};

TEST_P(SlotPrizeKinds, ACollectedPrizeReachesItsCounterAsTheServerHoldsIt) {
  const PrizeKind& kind = GetParam();
  OpenSlot(Slot(Motivation(2, 0, 0, 0, 10), {SlotPrize("5", kind.amount, 1, kind.currency)}, 100));
  // Read before the spin, since the visitor may already hold some of this currency. Only the
  // difference is the prize.
  const double before = ServerBalance(kind.currency);
  ASSERT_EQ(Play(std::string(FREE_SPIN_TO_REWARD) + "wait 2\nclick WinView\nexpect-hidden WinView\nwait 4\n"), 0)
      << output;
  EXPECT_EQ(Middle(), (std::vector<int>{4, 4, 4}));
  EXPECT_DOUBLE_EQ(ServerBalance(kind.currency), before + kind.amount);
  // The expected text is made from the server's balance and not from `before` plus the prize, so
  // the counter is held to what the server has.
  EXPECT_EQ(Text(kind.counter), kind.shown(ServerBalance(kind.currency)));
}

// Coins are written with grouped digits, as in 8,000. Tokens are cast to int first, because
// std::to_string on a double would give "3.000000".
INSTANTIATE_TEST_SUITE_P(Kinds, SlotPrizeKinds,
                         ::testing::Values(PrizeKind{"GOLD", 8000, "//GoldNum",
                                                     [](double v) { return GroupedText(v); }},
                                           PrizeKind{"USD", 2, "//MeiYuanNun", [](double v) { return GeneralText(v); }},
                                           PrizeKind{"LUCKY_SLOT", 3, "MainUI//SlotNumText",
                                                     [](double v) { return std::to_string(static_cast<int>(v)); }}),
                         [](const auto& info) {
                           // One side is made a std::string because `currency` is a char pointer,
                           // and comparing two of those would compare addresses. LUCKY_SLOT
                           // becomes TOKENS since GoogleTest advises against underscores in test
                           // names.
                           return std::string(info.param.currency == std::string("LUCKY_SLOT") ? "TOKENS"
                                                                                               : info.param.currency);
                         });

}  // namespace
}  // namespace glorvin::test
