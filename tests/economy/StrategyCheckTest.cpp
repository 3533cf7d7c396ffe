// The entries a manager refuses when it is built: a prize with a negative amount (a debit) or a
// currency the game does not know (a prize shown and nothing paid), and an impossible number of
// extra cards. Each is logged in one error line naming the game, the entry and the member, and is
// never paid; the rest of the strategy plays on.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "TestStrategies.h"
#include "economy/BoxManager.h"
#include "economy/ScratchManager.h"
#include "economy/SlotManager.h"
#include "economy/TurntableManager.h"

namespace glorvin::test {
namespace {

// The fixture's log catcher is kept in t.errors. Each test builds a manager from a strategy with
// entries it must refuse, compares the logged lines with the expected ones, then draws or plays to
// show that the entries left over still work.
class StrategyCheckTest : public EconomyFixture {
 protected:
  // Handing the lines over also empties the log, so a check sees only what was logged since the
  // last call. The clear is needed because a moved-from vector is valid but its contents are not
  // specified.
  std::vector<std::string> TakeErrors() {
    std::vector<std::string> lines = std::move(t.errors);
    t.errors.clear();
    return lines;
  }
};

TEST_F(StrategyCheckTest, TheSlotRefusesPrizesItCannotPay) {
  struct Case {
    // Goes between two good prizes, which is why the expected lines say slots[1]. Its id 3 belongs
    // to neither neighbour, so a draw of it would show up in the set of ids.
    SlotMotivatedStrategy bad;
    const char* line;
  };
  const std::vector<Case> cases = {
      {SlotPrize("3", -50, 10), "slot_cash: prize slots[1] (id \"3\") is refused: amount -50 is negative"},
      {SlotPrize("3", 50, 10, "GEMS"),
       "slot_cash: prize slots[1] (id \"3\") is refused: currencyCode \"GEMS\" is none of GOLD, LUCKY_SLOT, USD"},
      {SlotPrize("3", 50, 10, ""),
       "slot_cash: prize slots[1] (id \"3\") is refused: currencyCode \"\" is none of GOLD, "
       "LUCKY_SLOT, USD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SlotManager slot(runtime(),
                     Slot(Motivation(2, 0, 0, 0, 3), {SlotPrize("1", 10, 5), c.bad, SlotPrize("2", 20, 5)}, 100));
    // Comparing the whole list also fails on a second line for the same prize, or on a line about
    // one of the good ones.
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{c.line});
    // Only the good weights are summed: 5 + 5 = 10. With the refused prize's 10 still in, the sum
    // would be 20 and some draws would land on a prize that is gone.
    EXPECT_EQ(slot.hitSum, 10);
    std::set<int32_t> ids;
    // Both good prizes have weight 5, so 300 draws are ample for each id to turn up at least once.
    // The set must then be exactly 1 and 2.
    for (int i = 0; i < 300; ++i) ids.insert(slot.GetHit().id);
    EXPECT_EQ(ids, (std::set<int32_t>{1, 2}));
  }
}

// The bad prize stands first in the list here, yet the expected line gives its id and no position,
// unlike the slot's line.
TEST_F(StrategyCheckTest, TheWheelNamesARefusedPrizeByItsId) {
  struct Case {
    TurntableItemStrategy bad;
    const char* line;
  };
  const std::vector<Case> cases = {
      {WheelPrize("b", -1, 50, 50), "turntable_cash: prize id \"b\" is refused: amount -1 is negative"},
      {WheelPrize("b", 5, 50, 50, "GLOD"),
       "turntable_cash: prize id \"b\" is refused: currencyCode \"GLOD\" is none of GOLD, LUCKY_SLOT, USD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The refused prize weighs 50 against 1, both for the first spin and for later ones. If it
    // stayed in either sum it would take nearly every draw, so one draw per index is a telling
    // check.
    TurntableManager wheel(runtime(), Wheel(Motivation(4, 3, 5, 3600, 10), {c.bad, WheelPrize("a", 1, 1, 1)}));
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{c.line});
    ASSERT_EQ(wheel.strategy.configs.size(), 1u);
    // Index 0 draws by the first-spin weights and index 1 by the ordinary ones; the prize has to
    // be gone from both.
    for (int32_t index : {0, 1}) {
      wheel.set_index(index);
      EXPECT_EQ(wheel.GetHit()->id, "a");
    }
  }
}

// Box prizes are named by their position in the strategy as it was given: the third is still
// configs[2] although configs[0] was refused before it.
TEST_F(StrategyCheckTest, TheBoxRefusesPrizesItCannotPay) {
  BoxManager box(runtime(), Box(Motivation(2, 0, 0, 180, 10),
                                {BoxPrize("GOLD", -4000, 60, 1), BoxPrize("GOLD", 5, 40), BoxPrize("COINS", 3, 40)}));
  EXPECT_EQ(TakeErrors(), (std::vector<std::string>{
                              "box_cash: prize configs[0] is refused: amount -4000 is negative",
                              "box_cash: prize configs[2] is refused: currencyCode \"COINS\" is none of GOLD, "
                              "LUCKY_SLOT, USD",
                          }));
  EXPECT_EQ(box.firstHitSum, 0) << "the refused prize's first-box weight goes with it";
  for (int i = 0; i < 50; ++i) {
    // The first pass is the day's first box. With no first-box weight left it draws by the
    // ordinary weights, so it too gives the one good prize, amount 5.
    const auto prize = box.Play();
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->amount, 5);
  }
}

TEST_F(StrategyCheckTest, TheScratchDeckRefusesCardsAndSmallPrizesItCannotPay) {
  struct Case {
    ScratchCardStrategy badCard;
    ScratchSubStrategy badSub;
    std::vector<std::string> lines;
  };
  // In the last two cases the small prize is valid and has weight 0, so only the card is reported
  // and the small prizes' sum stays 10 as in the other cases.
  const std::vector<Case> cases = {
      {Card("GOLD", -5, 100),
       Sub("GOLD", -1, 50),
       {"scratch_cash: card cards[1] is refused: card_amount -5 is negative",
        "scratch_cash: small prize subs[0] is refused: sub_amount -1 is negative"}},
      {Card("GOLD", 5, 100, "GOLD", -2),
       Sub("DIAMONDS", 9, 50),
       {"scratch_cash: card cards[1] is refused: sub_amount -2 is negative",
        "scratch_cash: small prize subs[0] is refused: currency_code \"DIAMONDS\" is none of GOLD, LUCKY_SLOT, USD"}},
      {Card("GOLD", 5, 100, "gold", 2),
       Sub("GOLD", 9, 0),
       {"scratch_cash: card cards[1] is refused: sub_currency_code \"gold\" is none of GOLD, LUCKY_SLOT, USD"}},
      {Card("EUR", 5, 100),
       Sub("GOLD", 9, 0),
       {"scratch_cash: card cards[1] is refused: currency_code \"EUR\" is none of GOLD, LUCKY_SLOT, USD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    // Every case starts at the first card, whatever the play of the case before left in the
    // archive.
    archive().scratchArchive.index = 0;
    ScratchManager deck(runtime());
    deck.strategy = Scratch(Motivation(9, 0, 0, 0, 0), {Card("GOLD", 1, 0, "GOLD", 1), c.badCard, Card("GOLD", 3, 0)},
                            {c.badSub, Sub("LUCKY_SLOT", 4, 10)});
    // The deck gets its strategy by assignment, so the check and its error lines come from Init,
    // which has to run before anything is read or played.
    deck.Init();
    EXPECT_EQ(TakeErrors(), c.lines);
    ASSERT_EQ(deck.strategy.cards.size(), 2u);
    EXPECT_EQ(deck.SmallHitSum(), 10);
    // The deck plays the two cards it kept; the last draws its small prize from what is left.
    std::vector<float> dealt;
    while (deck.currentCard) {
      dealt.push_back(deck.currentCard->card_amount);
      EXPECT_GE(deck.GetRewardAmount(), 0);
      deck.Play(true);
      deck.GotoNext();
    }
    // The refused middle card leaves no gap: the deck goes from the card worth 1 straight to the
    // card worth 3.
    EXPECT_EQ(dealt, (std::vector<float>{1, 3}));
  }
}

TEST_F(StrategyCheckTest, AnImpossibleNumberOfExtraCardsGivesADeckWithoutThem) {
  // One value far above the range, one just past its upper end of 10000, and one below zero.
  for (const int32_t extra : {std::numeric_limits<int32_t>::max(), 10001, -3}) {
    SCOPED_TRACE(extra);
    // With two cards, index 1 puts the deck on the last regular one, where an accepted extra card
    // would show up as nextCard.
    archive().scratchArchive.index = 1;
    ScratchManager deck(runtime());
    deck.strategy =
        Scratch(Motivation(9, 0, 0, 0, 0), {Card("GOLD", 1, 0), Card("GOLD", 2, 0)}, {Sub("GOLD", 1, 1)}, extra);
    deck.Init();
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"scratch_cash: extra_num " + std::to_string(extra) +
                                       " is refused: a day has 0 to 10000 extra cards; the deck gets none"});
    EXPECT_EQ(deck.GetExtraLeft(), 1);
    EXPECT_FALSE(deck.nextCard) << "no extra card after the last regular one";
  }
  // The upper end itself, 10000, is allowed, so Init must log nothing.
  ScratchManager deck(runtime());
  deck.strategy = Scratch(Motivation(9, 0, 0, 0, 0), {Card("GOLD", 1, 0)}, {Sub("GOLD", 1, 1)}, 10000);
  deck.Init();
  EXPECT_TRUE(TakeErrors().empty()) << "a full day of extra cards is still a day";
}

}  // namespace
}  // namespace glorvin::test
