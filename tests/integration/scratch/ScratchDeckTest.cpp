// The deck's special cards against the local server: a locked card that takes no scratching
// until its video rewards, the empty deck's countdown with the extra card by video and the new
// deck after it, a reward request that fails, the rating prompt after the ninth card, the
// interstitial that the reward reply asks for, and a token reward doubled by video.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScratchSession.h"
#include "core/StringConst.h"
#include "games/scratch/GetNewCard.h"
#include "net/DataScript.h"
#include "server/config/FaultInjector.h"
#include "wire/NumberText.h"

namespace glorvin::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class ScratchDeck : public ScratchSession {};

TEST_F(ScratchDeck, ALockedCardTakesNoScratchingUntilItsVideoRewards) {
  Start(DeckPlan(3, "[1]"));
  ASSERT_EQ(Play("expect-visible //VideoUnlockUI\nscreenshot locked.png\n"), 0) << output;
  EXPECT_FALSE(Surface()->canDrag);

  // Strokes over the card change nothing, and no reward is asked for.
  ASSERT_EQ(Play("drag //card1//cover 0.05,0.8 0.95,0.8 12\ndrag //card1//cover 0.95,0.45 0.05,0.45 12\nwait 1\n"
                 "expect-hidden WinView\n"),
            0)
      << output;
  EXPECT_EQ(Scratched(), 0);
  EXPECT_EQ(ServerLedgerCount("scratch"), 0);

  // The video (which rewards at once without the native SDK) unlocks it.
  ASSERT_EQ(Play("click //VideoUnlockUI/UnlockBtn\nexpect-hidden //VideoUnlockUI\n"), 0) << output;
  EXPECT_TRUE(Surface()->canDrag);
  EXPECT_FALSE(Game()->gameServerData->ads->actual.video);
  ASSERT_EQ(Play(std::string(SCRATCH_OPEN) + "expect-text WinView//coinNumberText 1,500\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount("scratch"), 1);
}

TEST_F(ScratchDeck, AnEmptyDeckCountsDownOffersAnExtraCardAndThenDealsANewDeck) {
  Start(DeckPlan(1, "[]", 20, 1));
  ASSERT_EQ(Play(std::string(SCRATCH_OPEN) + "click WinView//OkBtn\nwait 2\nexpect-visible //GetNewCard\n"
                                             "screenshot countdown.png\n"),
            0)
      << output;
  EXPECT_EQ(Text("//CardLeftNum"), "0");
  const std::string shown = Text("//GetNewCard//CurrentTime");
  EXPECT_THAT(shown, ::testing::MatchesRegex("00:00:1[0-9]")) << shown;
  ASSERT_EQ(Play("wait 3\n"), 0);
  EXPECT_LT(Text("//GetNewCard//CurrentTime"), shown);

  // The extra card, by video: the panel goes and the card under it can be scratched.
  ASSERT_EQ(Play("click //GetNewCard//GetCardBtn\nexpect-hidden //GetNewCard\n"), 0) << output;
  EXPECT_TRUE(Surface()->canDrag);
  EXPECT_EQ(GetNewCard::ins()->countdownTimer.get(), nullptr);
  ASSERT_EQ(Play(std::string(SCRATCH_OPEN) + "expect-text WinView//coinNumberText 1,500\nclick WinView//OkBtn\n"
                                             "wait 2\nexpect-visible //GetNewCard\n"),
            0)
      << output;
  EXPECT_EQ(ServerLedgerCount("scratch"), 2);

  // When the countdown ends the server has a new deck.
  ASSERT_EQ(Play("wait 20\nexpect-hidden //GetNewCard\nwait 1\nscreenshot new-deck.png\n"), 0) << output;
  EXPECT_TRUE(Surface()->canDrag);
  EXPECT_EQ(Game()->gameServerData->countdown, 0);
  ASSERT_EQ(Play(SCRATCH_OPEN), 0) << output;
  EXPECT_EQ(ServerLedgerCount("scratch"), 3);
}

TEST_F(ScratchDeck, AFailedRewardRequestShowsTheCardAgainWithTheNetworkToast) {
  Start(DeckPlan(3));
  ASSERT_TRUE(Fail("/api/v1/game/finished", 500, 1));
  Node* card = Game()->CardNamed(ScratchGame::FRONT);

  ASSERT_EQ(Play("drag //card1//cover 0.05,0.8 0.95,0.8 12\ndrag //card1//cover 0.95,0.45 0.05,0.45 12\nwait 2\n"
                 "expect-hidden WinView\n"),
            0)
      << output;
  EXPECT_THAT(toasts->shown, Contains(std::string(StringConst::NETWORK_ERROR)));
  EXPECT_EQ(ServerLedgerCount("scratch"), 0);
  // The same card again, with a new cover, ready to be scratched.
  EXPECT_EQ(Game()->CardNamed(ScratchGame::FRONT), card);
  EXPECT_TRUE(Surface()->GetNode().ActiveSelf());
  EXPECT_EQ(Scratched(), 0);
  EXPECT_TRUE(Surface()->canDrag);

  ASSERT_EQ(Play(std::string(SCRATCH_OPEN) + "expect-text WinView//coinNumberText 1,500\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount("scratch"), 1);
}

TEST_F(ScratchDeck, ARewardLeftWithoutAnAnswerIsTakenFromTheServerBeforePlayGoesOn) {
  // The reward request outlasts the game's patience, and the server pays it all the same; the
  // first questions after it wait behind it and time out too, the next ones are answered.
  settings = {{"game_timeout_ms", "1500"}};
  Start(DeckPlan(3));
  server::Fault slow;
  slow.path = "/api/v1/game/finished";
  slow.delayMs = 4000;
  slow.times = 1;
  ASSERT_TRUE(server->Faults()->Set(slow));
  ASSERT_EQ(Play("drag //card1//cover 0.05,0.8 0.95,0.8 12\ndrag //card1//cover 0.95,0.45 0.05,0.45 12\nwait 20\n"
                 "expect-hidden WinView\n"),
            0)
      << output;
  EXPECT_THAT(toasts->shown, Contains(std::string(StringConst::NETWORK_ERROR)));
  ASSERT_EQ(ServerLedgerCount("scratch"), 1);
  // The counters and the deck are the server's: the card paid is gone, its coins are counted.
  EXPECT_EQ(Text("//GoldNum"), GroupedText(ServerBalance("GOLD")));
  EXPECT_EQ(Text("//CardLeftNum"), "1");
  EXPECT_EQ(Scratched(), 0);
  EXPECT_TRUE(Surface()->canDrag);

  ASSERT_EQ(Play(std::string(SCRATCH_OPEN) + "click WinView//OkBtn\nwait 3\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount("scratch"), 2);
  EXPECT_EQ(Text("//GoldNum"), GroupedText(ServerBalance("GOLD")));
  EXPECT_EQ(Text("//CardLeftNum"), "0");
}

TEST_F(ScratchDeck, TheNinthCoinCardOpensTheRatingPrompt) {
  Start(DeckPlan(3));
  rt.settings().SetInt(DataScript::USE_CARD_KEY, 8);
  ASSERT_EQ(Play(std::string(SCRATCH_OPEN) + "click WinView//OkBtn\nwait-for ScoreView 2\n"), 0) << output;
  EXPECT_EQ(rt.runtime().Get<DataScript>().useCardNum(), 9);
}

TEST_F(ScratchDeck, ACashCardPaysIntoTheCashCounterWithoutTheRatingPrompt) {
  Start(R"({"scratch": {"cards": 3, "lockedCards": [], "hitCards": [], "hitPercent": 0, "interstitialEvery": 0,
            "bigPrizes": [{"currency": "USD", "amount": 5, "weight": 1}],
            "smallPrizes": [{"currency": "USD", "amount": 0.05, "weight": 1}]}})");
  rt.settings().SetInt(DataScript::USE_CARD_KEY, 8);
  const double cashBefore = ServerBalance("USD");
  ASSERT_EQ(Play(std::string(SCRATCH_OPEN) + "expect-visible WinView//moneyUI\nclick WinView//MoneyBtn\nwait 3\n"
                                             "expect-hidden ScoreView\n"),
            0)
      << output;
  EXPECT_NEAR(ServerBalance("USD"), cashBefore + 0.05, 1e-9);
  EXPECT_EQ(Text("//MeiYuanNun"), GeneralText(static_cast<float>(cashBefore + 0.05)));
}

TEST_F(ScratchDeck, TheInterstitialFollowsTheRewardReplyThatAsksForIt) {
  // Every second reward is followed by one: the reply of the first reward does not ask, that of
  // the second does.
  Start(DeckPlan(3, "[]", 120, 1, "[]", 2));
  auto shownInterstitials = [this] {
    return std::count(rt.debugLines.begin(), rt.debugLines.end(), std::string(ScratchGame::SHOW_INTERSTITIAL));
  };
  ASSERT_EQ(Play(std::string(SCRATCH_OPEN) + "click WinView//OkBtn\nwait 2\n"), 0) << output;
  EXPECT_EQ(shownInterstitials(), 0);
  ASSERT_EQ(Play(std::string(SCRATCH_OPEN) + "click WinView//OkBtn\nwait 2\n"), 0) << output;
  EXPECT_EQ(shownInterstitials(), 1);
}

TEST_F(ScratchDeck, ATokenRewardIsDoubledByVideo) {
  Start(R"({"scratch": {"cards": 3, "lockedCards": [], "hitCards": [], "hitPercent": 0, "interstitialEvery": 0,
            "doubled": true,
            "bigPrizes": [{"currency": "GOLD", "amount": 50000, "weight": 1}],
            "smallPrizes": [{"currency": "LUCKY_SLOT", "amount": 3, "weight": 1}]}})");
  const double before = ServerBalance("LUCKY_SLOT");
  ASSERT_EQ(Play(std::string(SCRATCH_OPEN) + "expect-text WinView//propNumberText x3\nclick WinView//DoubleBtn\n"
                                             "wait 1\nexpect-text WinView//propNumberText x6\n"
                                             "expect-visible WinView//DoubleOkBtn\nscreenshot doubled.png\n"
                                             "click WinView//DoubleOkBtn\nwait 3\n"),
            0)
      << output;
  EXPECT_DOUBLE_EQ(ServerBalance("LUCKY_SLOT"), before + 6);
  EXPECT_EQ(ServerLedgerCount("scratch-double"), 1);
}

}  // namespace
}  // namespace glorvin::test
