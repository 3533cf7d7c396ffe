// One reel: the deal (a new order every spin, the last symbol always in the last cell), the
// landing on every symbol from every reel position, its stagger, and a spin asked for twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "SlotFixture.h"
#include "scene/UIImage.h"

namespace glorvin::test {
namespace {

// Spins single reels on a stepped clock and checks where their cells end up, when they land and
// what they announce. A spin is started with a reel number and a landing callback, then told its
// target by Stop, which schedules the remaining steps; the tests work out the expected step count
// from the symbol's place in the deal. The rest interrupt a spin in different ways and check that
// the old landing is never announced afterwards.
class SlotMachineTest : public SlotFixture {
 protected:
  // The cells' places: list position k stands h * (k - 1) above the reel's rest position.
  static void ExpectRowsInPlace(const SlotMachine& reel) {
    // A spin moves the whole reel, so a cell's own position says little until the reel's offset is
    // added. List position 0 is then one cell below the middle, 1 in the middle and 2 one cell
    // above, however far the reel has travelled.
    const float offset = reel.GetNode().AnchoredPosition().y;
    for (size_t k = 0; k < reel.slotItemList.size(); ++k) {
      const float y = offset + reel.slotItemList[k]->GetNode().AnchoredPosition().y;
      EXPECT_NEAR(y, CELL * (static_cast<float>(k) - 1), 0.01f) << "cell at list position " << k;
    }
  }
};

TEST_F(SlotMachineTest, EachDealShufflesTheSymbolsButTheLastSymbolAlwaysLandsInTheLastCell) {
  SlotMachine& reel = Reel();
  std::set<std::vector<int>> orders;
  for (int deal = 0; deal < 12; ++deal) {
    reel.Init();
    std::vector<int> sorted = reel.originalItemArray;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(9);
    std::iota(all.begin(), all.end(), 0);
    ASSERT_EQ(sorted, all) << "every symbol once";
    EXPECT_EQ(reel.originalItemArray.back(), 8);
    ASSERT_EQ(reel.slotItemList.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
      const SlotMachineItem& cell = *reel.slotItemList[i];
      EXPECT_EQ(cell.GetNode().Name(), "Item_" + std::to_string(i));
      EXPECT_EQ(cell.ItemOriginalArrayIndex, static_cast<int>(i));
      EXPECT_EQ(cell.id, reel.originalItemArray[i]);
      EXPECT_EQ(cell.image->SpriteName(), "slot/symbol" + std::to_string(cell.id));
    }
    ExpectRowsInPlace(reel);
    EXPECT_TRUE(reel.IsReady());
    EXPECT_TRUE(reel.smTimes.empty());
    orders.insert(reel.originalItemArray);
    rt.Step();
  }
  // The eight free symbols have 40320 orders, so twelve deals rarely repeat one. Asking for more
  // than 6 different orders leaves room for chance repeats.
  EXPECT_GT(orders.size(), 6u) << "the other symbols are shuffled";
  // The cells of earlier deals are gone.
  rt.Step();
  EXPECT_EQ(reel.GetNode().ChildCount(), 9u);
}

TEST_F(SlotMachineTest, EveryReelLandsOnEveryTargetInTheMiddleRow) {
  for (int delay = 0; delay < 3; ++delay) {
    for (int target = 0; target < 9; ++target) {
      SCOPED_TRACE("reel " + std::to_string(delay) + ", symbol " + std::to_string(target));
      SlotMachine& reel = Reel();
      int landed = 0;
      // The sounds add up over all the spins of this test, so each landing is compared with the
      // count before it.
      const int dings = Plays(SlotMachine::DING_SOUND);
      reel.StartSlotMachine(-1, delay, [&] { ++landed; });
      reel.Stop(target);
      const int index =
          static_cast<int>(std::find(reel.originalItemArray.begin(), reel.originalItemArray.end(), target) -
                           reel.originalItemArray.begin());
      ASSERT_EQ(reel.smTimes.size(), 1u);
      // The schedule is one full turn less two steps, plus the symbol's index. With the step taken
      // before it and 9 per reel number, index 4 on reel 1 travels 1 + 9 + 11 = 21 steps, two
      // turns and 3 steps, which brings index 4 to the middle, where index 1 started.
      EXPECT_FLOAT_EQ(reel.smTimes[0].count, static_cast<float>(index + 9 - 2));
      EXPECT_FLOAT_EQ(reel.smTimes[0].time, 0.1f);
      rt.Step();
      EXPECT_TRUE(reel.IsRunning());

      // The longest spin is reel 2 with its target at index 8: 1 + 18 + 15 = 34 steps of 0.1 s, or
      // 3.4 s, well inside the limit.
      ASSERT_TRUE(RunUntil([&] { return landed > 0; }, 6));
      EXPECT_EQ(landed, 1);
      EXPECT_TRUE(reel.IsFinish());
      EXPECT_EQ(reel.MiddleSymbol(), target);
      // One step before the stop was told, 9 per reel number, then the schedule.
      EXPECT_NEAR(reel.Offset(), -(1 + 9 * delay + index + 7), 1e-3);
      ExpectRowsInPlace(reel);
      EXPECT_EQ(Plays(SlotMachine::DING_SOUND), dings + 1);
      rt.Run(0.5);
      EXPECT_EQ(landed, 1) << "the landing is announced once";
      EXPECT_EQ(reel.MiddleSymbol(), target);
      reel.GetNode().Destroy();
    }
  }
}

TEST_F(SlotMachineTest, TheReelsStopInTurnStaggeredByNineStepsEach) {
  std::vector<SlotMachine*> reels = {&Reel(), &Reel(), &Reel()};
  std::vector<double> landedAt(3, -1);
  double now = 0;
  for (int r = 0; r < 3; ++r) {
    // The reel number is captured by value because the callback runs after the loop variable is
    // gone.
    reels[r]->StartSlotMachine(-1, r, [&, r] { landedAt[r] = now; });
  }
  for (SlotMachine* reel : reels) reel->Stop(4);
  const std::vector<int> index = [&] {
    std::vector<int> out;
    for (SlotMachine* reel : reels) {
      out.push_back(static_cast<int>(std::find(reel->originalItemArray.begin(), reel->originalItemArray.end(), 4) -
                                     reel->originalItemArray.begin()));
    }
    return out;
  }();
  ASSERT_TRUE(RunUntil(
      [&] {
        now += 1.0 / 30;
        // Waiting for the last reel is enough: it needs at least 26 steps, while reel 1 needs at
        // most 25.
        return landedAt[2] >= 0;
      },
      8));
  for (int r = 0; r < 3; ++r) {
    ASSERT_GE(landedAt[r], 0) << r;
    // Reel 1 with its symbol at index 4 lands after 21 steps, at about 2.1 s. The tolerance covers
    // the coarseness of counting time in whole frames.
    EXPECT_NEAR(landedAt[r], 0.1 * (1 + 9 * r + index[r] + 7), 0.15) << "reel " << r;
    EXPECT_EQ(reels[r]->MiddleSymbol(), 4);
  }
}

TEST_F(SlotMachineTest, StartingAgainWhileRunningChangesNothing) {
  SlotMachine& reel = Reel();
  int first = 0;
  int second = 0;
  reel.StartSlotMachine(-1, 1, [&] { ++first; });
  reel.Stop(2);
  // Reel 1 needs at least 17 steps, 1.7 s, so after half a second it is still running whatever the
  // deal.
  rt.Run(0.5);
  ASSERT_TRUE(reel.IsRunning());
  const std::vector<int> dealt = reel.originalItemArray;
  const float offset = reel.Offset();
  reel.StartSlotMachine(-1, 2, [&] { ++second; });
  EXPECT_EQ(reel.originalItemArray, dealt);
  EXPECT_EQ(reel.delay, 1);
  EXPECT_FLOAT_EQ(reel.Offset(), offset);
  EXPECT_EQ(reel.smTimes.size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return first > 0; }, 6));
  rt.Run(0.5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(reel.MiddleSymbol(), 2);
}

TEST_F(SlotMachineTest, StopImmediateEndsARunningSpinOnlyAndNothingIsAnnounced) {
  SlotMachine& reel = Reel();
  reel.Init();
  reel.StopImmediate();
  EXPECT_TRUE(reel.IsReady()) << "a reel that is not running is left alone";
  EXPECT_EQ(reel.slotItemList.size(), 9u);

  int landed = 0;
  std::vector<SlotMachine::Status> seen;
  // Connected after the first Init, so the first Ready seen comes from the new spin's own deal.
  Connection watch = reel.onStatusChange.Connect([&](SlotMachine::Status s) { seen.push_back(s); });
  reel.StartSlotMachine(-1, 0, [&] { ++landed; });
  reel.Stop(3);
  rt.Run(0.3);
  reel.StopImmediate();
  EXPECT_TRUE(reel.IsReady());
  EXPECT_TRUE(reel.slotItemList.empty());
  EXPECT_FLOAT_EQ(reel.Offset(), 0);
  // This spin would have ended within 15 steps, 1.5 s, so 3 s is long enough to show that it was
  // dropped.
  rt.Run(3);
  EXPECT_EQ(landed, 0);
  EXPECT_FLOAT_EQ(reel.Offset(), 0) << "the spin does not go on";
  using S = SlotMachine::Status;
  // Finish appears although the reel never landed, so a listener must not take that status for a
  // landing; only the callback tells it.
  EXPECT_EQ(seen, (std::vector<S>{S::Ready, S::Running, S::Finish, S::Ready}));
}

TEST_F(SlotMachineTest, ASkippedSpinEndsWithAFreshDealAtRest) {
  SlotMachine& reel = Reel();
  int landed = 0;
  reel.StartSlotMachine(-1, 2, [&] { ++landed; });
  reel.Stop(5);
  rt.Run(0.35);
  reel.SkipSlotMachine();
  rt.Run(0.2);
  // Unlike StopImmediate, which leaves a ready reel without cells, skipping leaves a finished reel
  // with nine cells at rest. In both cases the landing callback is dropped.
  EXPECT_TRUE(reel.IsFinish());
  EXPECT_FLOAT_EQ(reel.Offset(), 0);
  EXPECT_EQ(reel.slotItemList.size(), 9u);
  ExpectRowsInPlace(reel);
  rt.Run(4);
  EXPECT_EQ(landed, 0);
}

TEST_F(SlotMachineTest, ASymbolTheReelLacksStillLands) {
  SlotMachine& reel = Reel();
  int landed = 0;
  reel.StartSlotMachine(-1, 0, [&] { ++landed; });
  // The reel holds symbols 0 to 8. A target outside them logs one error, but the spin must still
  // end and call back, or whoever waits for the landing would wait forever.
  reel.Stop(11);
  EXPECT_EQ(rt.errors.size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return landed > 0; }, 6));
  EXPECT_TRUE(reel.IsFinish());
  ExpectRowsInPlace(reel);
}

TEST_F(SlotMachineTest, TheScheduleLogSaysWhetherItsStepsComeInThrees) {
  SlotMachine& reel = Reel();
  struct Row {
    std::vector<SlotMachineTime> times;
    std::vector<std::string> lines;
  };
  // The time is the sum of time times count, the verdict looks at the counts alone. 0.1 x 7 + 0.2
  // x 1 gives 0.9 like the first row, but its 7 + 1 = 8 steps are no multiple of 3; an empty
  // schedule has 0 steps and passes.
  const std::vector<Row> rows = {
      {{{0.1f, 9}}, {"Time :: 0.9", SlotMachine::VALID_DATA}},
      {{{0.1f, 7}, {0.2f, 1}}, {"Time :: 0.9", std::string(SlotMachine::INVALID_DATA) + "8"}},
      {{}, {"Time :: 0", SlotMachine::VALID_DATA}},
  };
  for (const Row& row : rows) {
    reel.smTimes = row.times;
    rt.debugLines.clear();
    reel.Log();
    EXPECT_EQ(rt.debugLines, row.lines);
  }
}

}  // namespace
}  // namespace glorvin::test
