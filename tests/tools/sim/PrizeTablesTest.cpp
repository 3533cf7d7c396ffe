// The per-prize tables: chances by the walk of each game's draw, shares of what a table pays, and
// the flags on prizes the walk never reaches or skips.

#include "sim/PrizeTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/EconomyFixture.h"
#include "economy/TestStrategies.h"
#include "net/BuiltInStrategies.h"

namespace glorvin::test {
namespace {

// Checks the chance, share and note that PrizeTables gives to prizes of the slot, box, wheel and
// scratch games. The tests pass in a built-in strategy or a small one whose weights are chosen to
// hit an edge, then read the resulting tables. Rows keep the order of the prizes in the strategy,
// so a prize is found by its index.
TEST(PrizeTables, TheBuiltInSlotsFiftyThousandCoinsAreNeverDrawn) {
  const std::vector<PrizeTable> tables = PrizeTables::Slot(BuiltInStrategies::Slot());
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<PrizeRow>& rows = tables[0].rows;
  ASSERT_EQ(rows.size(), 9u);
  // Running sums 60, 85, 92, 95, 97, 98 over draws 0 to 97.
  const double draws[] = {61, 25, 7, 3, 2, 0, 0, 0, 0};
  // A prize takes the draws up to and including its running sum: the first takes 0 to 60, the
  // second 61 to 85, the fifth 96 and 97. The sixth would need a draw of 98, past the end, so its
  // weight of 1 wins nothing.
  for (size_t j = 0; j < rows.size(); ++j) {
    EXPECT_DOUBLE_EQ(rows[j].chance, draws[j] / 98) << rows[j].prize;
    EXPECT_EQ(rows[j].note, j == 5 ? PrizeTables::NEVER_DRAWN : "")
        << rows[j].prize << ": a zero weight is no surprise";
  }
  EXPECT_EQ(rows[5].prize, "slots[5] id 6");
  EXPECT_EQ(rows[5].amount, 50000);
  // A share is the prize's part of the coins paid over all 98 draws: 61 x 3000 = 183000 of 409000,
  // about 0.447.
  EXPECT_DOUBLE_EQ(rows[0].share, 61 * 3000 / 409000.0);
  EXPECT_NE(tables[0].title.find("a draw over 98"), std::string::npos);
}

TEST(PrizeTables, SkippedWeightsAndTablesWithoutWeights) {
  const auto skipped =
      PrizeTables::Box(Box(Motivation(2, 0, 0, 180, 10), {BoxPrize("GOLD", 5, -3), BoxPrize("GOLD", 7, 4)}));
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].rows[0].note, PrizeTables::SKIPPED);
  EXPECT_EQ(skipped[0].rows[0].chance, 0);
  EXPECT_EQ(skipped[0].rows[1].chance, 1);

  const auto none =
      PrizeTables::Box(Box(Motivation(2, 0, 0, 180, 10), {BoxPrize("GOLD", 5, 0), BoxPrize("GOLD", 7, 0)}));
  EXPECT_EQ(none[0].rows[1].note, PrizeTables::DRAWN_WITHOUT_WEIGHTS);
  EXPECT_EQ(none[0].rows[1].chance, 1);

  // The last argument is a weight for the day's first box. Just the 5-coin prize is given one, so
  // it takes that whole table.
  const auto first =
      PrizeTables::Box(Box(Motivation(2, 0, 0, 180, 10), {BoxPrize("GOLD", 5, 1, 2), BoxPrize("GOLD", 7, 1)}));
  ASSERT_EQ(first.size(), 2u) << "the day's first box by its own weights, then the others";
  EXPECT_EQ(first[0].rows[0].chance, 1);
}

TEST(PrizeTables, TheWheelsChancesMoveWithItsOrder) {
  const auto builtIn = PrizeTables::Wheel(BuiltInStrategies::Turntable());
  ASSERT_EQ(builtIn.size(), 1u);
  const PrizeRow& top = builtIn[0].rows[9];
  EXPECT_EQ(top.prize, "configs[9] id 10");
  // First in the order, a weight of 2 in 1000 takes draws 0 to 2; last, it is left with a single
  // draw.
  EXPECT_DOUBLE_EQ(top.chance, 0.002);
  EXPECT_DOUBLE_EQ(top.lowChance, 0.001);
  EXPECT_DOUBLE_EQ(top.highChance, 0.003);
  EXPECT_EQ(top.note, "");

  const auto small = PrizeTables::Wheel(
      Wheel(Motivation(4, 3, 5, 3600, 10), {WheelPrize("a", 1, 1), WheelPrize("b", 2, 9), WheelPrize("c", 3, -1)}));
  EXPECT_EQ(small[0].rows[0].note, PrizeTables::NEVER_WHEN_LAST);
  // Weights 1 and 9 make ten draws. Placed first, "a" takes draws 0 and 1, hence 0.2; placed last,
  // it finds 0 to 9 already taken by "b".
  EXPECT_DOUBLE_EQ(small[0].rows[0].highChance, 0.2);
  EXPECT_EQ(small[0].rows[2].note, PrizeTables::SKIPPED);
}

TEST(PrizeTables, TheScratchDecksSmallPrizesAndCards) {
  const auto tables = PrizeTables::Scratch(BuiltInStrategies::Scratch());
  ASSERT_EQ(tables.size(), 2u);
  // The small prizes' walk takes a draw below the running sum: no prize gains or loses a draw.
  EXPECT_DOUBLE_EQ(tables[0].rows.front().chance, 0.12);
  EXPECT_DOUBLE_EQ(tables[0].rows.back().chance, 0.005);
  const std::vector<PrizeRow>& cards = tables[1].rows;
  ASSERT_EQ(cards.size(), 60u);
  EXPECT_EQ(cards[0].prize, "cards[0] free");
  EXPECT_EQ(cards[3].prize, "cards[3] video");
  EXPECT_DOUBLE_EQ(cards[0].chance, 0.1);
  EXPECT_EQ(cards[2].chance, 0) << "card_prob -1 never hits";
  EXPECT_EQ(cards[2].note, "own small prize 5 LUCKY_SLOT");
}

}  // namespace
}  // namespace glorvin::test
