// Weights whose sum passes what 32 bits hold: every manager still draws each prize by its weight.
// (Summed or drawn in 32 bits, (2^30, 2^30) wraps to a negative total and (2e9, 2e9) past it, and
// every draw gives the first prize.)

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "TestStrategies.h"
#include "economy/BoxManager.h"
#include "economy/ScratchManager.h"
#include "economy/SlotManager.h"
#include "economy/TurntableManager.h"
#include "economy/WeightedDraw.h"

namespace glorvin::test {
namespace {

constexpr int32_t TOP = std::numeric_limits<int32_t>::max();

struct Weights {
  int32_t a;
  int32_t b;
};
// Every sum is above 2147483647. The first three pairs are even; in the last, b has 2^30 of about
// 3 * 2^30, a share of one third, so a draw that merely split evenly would fail there.
const std::vector<Weights> LARGE = {{2000000000, 2000000000}, {1 << 30, 1 << 30}, {TOP, TOP}, {TOP, 1 << 30}};

constexpr int DRAWS = 600;

// The share of "b" among the draws, against its weight's share.
void ExpectShares(const Weights& w, std::map<std::string, int> counts, const char* game) {
  // Casting a first makes the addition happen in double; adding the two int32_t values directly
  // would overflow.
  const double expected = static_cast<double>(w.b) / (static_cast<double>(w.a) + w.b);
  // Looking up a missing name adds it with count 0, which is why the map is taken by value. The
  // total shows that every draw gave one of the two prizes.
  EXPECT_EQ(counts["a"] + counts["b"], DRAWS) << game;
  // With 600 draws the standard deviation of an even share is about 0.02, so 0.08 allows roughly
  // four of them. Fewer draws would need a wider margin.
  EXPECT_NEAR(counts["b"] / double(DRAWS), expected, 0.08) << game << " with weights " << w.a << ", " << w.b;
}

class WeightSumTest : public EconomyFixture {};

TEST_F(WeightSumTest, TheSlotDrawsEachPrizeByItsWeight) {
  for (const Weights& w : LARGE) {
    SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), {SlotPrize("1", 1, w.a), SlotPrize("2", 2, w.b)}));
    // One operand is widened before the addition, so the expected sum does not overflow either.
    EXPECT_EQ(slot.hitSum, int64_t{w.a} + w.b);
    std::map<std::string, int> counts;
    for (int i = 0; i < DRAWS; ++i) ++counts[slot.GetHit().id == 1 ? "a" : "b"];
    ExpectShares(w, counts, "slot");
  }
}

TEST_F(WeightSumTest, TheWheelDrawsEachPrizeByItsWeightOnEverySpin) {
  for (const Weights& w : LARGE) {
    // The same weights for the day's first spin and for the later ones.
    TurntableManager wheel(
        runtime(), Wheel(Motivation(4, 3, 5, 3600, 10), {WheelPrize("a", 1, w.a, w.a), WheelPrize("b", 2, w.b, w.b)}));
    EXPECT_EQ(wheel.firstHitSum, int64_t{w.a} + w.b);
    // Index 0 draws by the first-spin weights and index 3 by the ordinary ones, two sums that
    // could each go wrong alone.
    for (int32_t index : {0, 3}) {
      std::map<std::string, int> counts;
      for (int i = 0; i < DRAWS; ++i) {
        wheel.set_index(index);
        ++counts[wheel.GetHit()->id];
      }
      ExpectShares(w, counts, index == 0 ? "wheel, first spin" : "wheel");
    }
  }
}

// The prizes have no first-box weight, so the day's first box draws by the same weights as the
// later ones and can be counted with them.
TEST_F(WeightSumTest, TheBoxDrawsEachPrizeByItsWeight) {
  for (const Weights& w : LARGE) {
    BoxManager box(runtime(),
                   Box(Motivation(2, 0, 0, 180, 10), {BoxPrize("GOLD", 1, w.a), BoxPrize("LUCKY_SLOT", 2, w.b)}));
    std::map<std::string, int> counts;
    for (int i = 0; i < DRAWS; ++i) ++counts[box.Play()->currencyCode == "GOLD" ? "a" : "b"];
    ExpectShares(w, counts, "box");
  }
}

TEST_F(WeightSumTest, TheScratchDeckDrawsEachSmallPrizeByItsWeight) {
  for (const Weights& w : LARGE) {
    ScratchManager deck(runtime());
    deck.strategy =
        Scratch(Motivation(4, 3, 0, 0, 0), {Card("GOLD", 1, 0)}, {Sub("GOLD", 1, w.a), Sub("GOLD", 2, w.b)});
    deck.Init();
    EXPECT_EQ(deck.SmallHitSum(), int64_t{w.a} + w.b);
    std::map<std::string, int> counts;
    // Small prizes are drawn directly, without playing the deck, so a single card is enough for
    // 600 draws.
    for (int i = 0; i < DRAWS; ++i) ++counts[deck.GetSmallReward()->sub_amount == 1 ? "a" : "b"];
    ExpectShares(w, counts, "scratch");
  }
}

// The running sums are 2e9, 4e9, 4e9 and 4e9 + TOP, and the winner is the first entry whose
// running sum reaches the draw. So 2000000000 still belongs to entry 0 and 2000000001 to entry 1.
// Entry 2 has weight 0 and never wins: 4000000001 goes on to entry 3.
TEST(WeightedDrawBeyond32Bits, TheWalkComparesTheWholeDraw) {
  const std::vector<int32_t> weights = {2000000000, 2000000000, 0, TOP};
  // Returns 32 bits on purpose, so the widening has to happen inside Sum and Pick.
  auto weight = [](int32_t w) { return w; };
  EXPECT_EQ(WeightedDraw::Sum(weights, weight), 4000000000ll + TOP);
  struct Row {
    int64_t draw;
    int winner;
  };
  for (const Row row : {Row{0, 0}, Row{2000000000, 0}, Row{2000000001, 1}, Row{4000000000, 1}, Row{4000000001, 3},
                        Row{4000000000ll + TOP - 1, 3}}) {
    const int32_t* pick = WeightedDraw::Pick(weights, weight, row.draw);
    ASSERT_TRUE(pick) << row.draw;
    // Pick returns a pointer into the list itself, so subtracting the list's start gives the
    // winner's position.
    EXPECT_EQ(pick - weights.data(), row.winner) << row.draw;
  }
}

}  // namespace
}  // namespace glorvin::test
