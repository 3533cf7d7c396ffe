// The day's progress list, the cursor rule, the corrected clock and the day test.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "economy/GameStrategyBase.h"
#include "economy/TurntableManager.h"
#include "wire/Record.h"

namespace glorvin::test {
namespace {

// One item as "f2/1" (free, 2 plays to the next video play, motiveteIndex 1), "v4/0" (video) or
// "L10/2" (video with a cool-down).
std::string Describe(const std::vector<ProgressItem>& list) {
  std::string out;
  for (const ProgressItem& item : list) {
    if (!out.empty()) out += ' ';
    out += !item.motivated ? "f" : item.needLock ? "L" : "v";
    out += std::to_string(item.spanToNext) + "/" + std::to_string(item.motiveteIndex);
  }
  return out;
}

struct ProgressCase {
  const char* name;
  MotivatedConfig config;
  const char* expected;
};

class CreateProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(CreateProgressTest, BuildsTheDaysPositions) {
  const ProgressCase& c = GetParam();
  const std::vector<ProgressItem> list = GameStrategyBase::CreateProgress(c.config);
  EXPECT_EQ(Describe(list), c.expected);
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].index, static_cast<int32_t>(i));
    EXPECT_EQ(list[i].last, i + 1 == list.size()) << "item " << i;
    EXPECT_EQ(list[i].startTime, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreateProgressTest,
    ::testing::Values(
        // Video plays at B-1, B-1+R, ...; the one after the first that is a multiple of I locks.
        ProgressCase{"Example", Motivation(2, 3, 2, 600, 2), "f1/0 v4/0 f2/1 f1/1 v7/1 f2/2 f1/2 L10/2"},
        ProgressCase{"NoFreePlaysRateOne", Motivation(0, 1, 0, 60, 3), "L1/1 L2/2 L3/3"},
        ProgressCase{"NoFreePlaysRateTwo", Motivation(0, 2, 0, 60, 2), "f1/1 L3/1 f1/2 L5/2"},
        // R = 0: every position from B-1 on is a video play; with I = 0 each one from B on locks.
        ProgressCase{"RateZero", Motivation(2, 0, 0, 60, 3), "f1/0 v1/0 L3/0 L4/1 L5/2"},
        ProgressCase{"RateZeroInterval", Motivation(1, 0, 2, 60, 4), "v0/0 L2/0 v3/1 L4/2 v5/3"},
        // I = 0 with R set: every video play after the first locks; the first never does.
        ProgressCase{"IntervalZero", Motivation(1, 2, 0, 60, 2), "v2/0 f1/1 L4/1 f1/2 L6/2"},
        ProgressCase{"NoVideoPlays", Motivation(3, 2, 1, 60, 0), "f2/0 f1/0 v4/0"},
        ProgressCase{"Nothing", Motivation(0, 3, 1, 60, 0), ""},
        // A broken document's negative counts count as 0.
        ProgressCase{"NegativeCounts", Motivation(-1, -2, 0, 60, 2), "L1/0 L2/1"},
        // The built-in slot strategy: one free spin, ten video spins, each later one locks.
        ProgressCase{"BuiltInSlot", Motivation(2, 0, 0, 0, 10),
                     "f1/0 v1/0 L3/0 L4/1 L5/2 L6/3 L7/4 L8/5 L9/6 L10/7 L11/8 L12/9"}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST(CreateProgressLimits, ABrokenDocumentCannotAskForAHugeList) {
  EXPECT_EQ(GameStrategyBase::CreateProgress(Motivation(5, 1000, 0, 0, 2000000000)).size(),
            static_cast<size_t>(GameStrategyBase::MAX_PROGRESS_ITEMS));
}

TEST(CreateProgressLimits, TheListIsStoredWithItsFieldsInOrder) {
  const auto list = GameStrategyBase::CreateProgress(Motivation(1, 1, 0, 0, 1));
  EXPECT_EQ(
      ToJsonText(list),
      R"([{"index":0,"motivated":true,"spanToNext":1,"last":false,"motiveteIndex":0,"startTime":0,"needLock":false},)"
      R"({"index":1,"motivated":true,"spanToNext":2,"last":true,"motiveteIndex":1,"startTime":0,"needLock":true}])");
}

// The cursor rule, read through the wheel, whose progress is the rule's reading.
class CursorRuleTest : public EconomyFixture {
 protected:
  // The example list: f f(1) v(1) ... positions 1, 4, 7 are video plays; 7 locks and is the last.
  TurntableStrategy Wheel(MotivatedConfig config) {
    TurntableStrategy strategy;
    strategy.motivatedConfig = std::move(config);
    TurntableItemStrategy prize;
    prize.currencyCode = "GOLD";
    prize.id = "1";
    prize.amount = 10;
    prize.weight = 1;
    strategy.configs = {prize};
    return strategy;
  }
  std::vector<ProgressItem> Stored() {
    auto parsed = ParseRecord<std::vector<ProgressItem>>(
        settings().GetString(Dated(TurntableManager::ARCHIVE_TURNTABLE_PROGRESS)));
    EXPECT_TRUE(parsed.Ok());
    return parsed.Ok() ? *parsed : std::vector<ProgressItem>{};
  }
};

TEST_F(CursorRuleTest, ReadsPlaysLeftAndCountdownsByPosition) {
  struct Row {
    int32_t cursor;
    int32_t leftTimes;
    int32_t countdown;
  };
  // A free position shows its plays left; a video position without a cool-down is available at once.
  const std::vector<Row> rows = {{0, 1, 0}, {1, 0, 0}, {2, 2, 0}, {3, 1, 0}, {4, 0, 0}, {5, 2, 0}};
  TurntableManager manager(runtime(), Wheel(Motivation(2, 3, 2, 600, 2)));
  for (const Row& row : rows) {
    manager.set_index(row.cursor);
    const TurntableProgress progress = manager.GetProgress();
    EXPECT_EQ(progress.leftTimes, row.leftTimes) << "cursor " << row.cursor;
    EXPECT_EQ(progress.countdown, row.countdown) << "cursor " << row.cursor;
  }
}

TEST_F(CursorRuleTest, ACoolDownStartsAtFirstSightIsStoredAndRunsDown) {
  // B=1, R=1, I=1: positions 0 (no lock), 1 and 2 lock; 1 is not the last.
  TurntableManager manager(runtime(), Wheel(Motivation(1, 1, 1, 600, 2)));
  SetTimeIntoDay(1000);
  manager.set_index(1);
  EXPECT_EQ(manager.GetProgress().countdown, 600);
  EXPECT_EQ(Stored()[1].startTime, app().DATA_SECONDS + 1000) << "the start is stored at once";

  SetTimeIntoDay(1250);
  EXPECT_EQ(manager.GetProgress().countdown, 350) << "the start is not moved by a later reading";
  SetTimeIntoDay(1599);
  EXPECT_EQ(manager.GetProgress().countdown, 1);
  SetTimeIntoDay(1600);
  EXPECT_EQ(manager.GetProgress().countdown, 0);
  SetTimeIntoDay(5000);
  EXPECT_EQ(manager.GetProgress().countdown, 0) << "a cool-down that has passed is 0, not negative";
}

TEST_F(CursorRuleTest, TheLastLockedPositionWaitsForTheNextDayNotForTheDuration) {
  TurntableManager manager(runtime(), Wheel(Motivation(2, 3, 2, 600, 2)));
  SetTimeIntoDay(80000);
  manager.set_index(7);
  EXPECT_EQ(manager.GetProgress().countdown, 86400 - 80000);
  SetTimeIntoDay(86399);
  EXPECT_EQ(manager.GetProgress().countdown, 1);
}

TEST_F(CursorRuleTest, ACursorPastTheEndIsPulledBackToTheLastItemAndMirrored) {
  TurntableManager manager(runtime(), Wheel(Motivation(2, 3, 2, 600, 2)));
  manager.set_index(42);
  const TurntableProgress progress = manager.GetProgress();
  EXPECT_EQ(manager.index(), 7);
  EXPECT_EQ(archive().turntableArchive.index, 7);
  EXPECT_EQ(progress.leftTimesMotivate, 2 - 2) << "maxTimes minus the last item's motiveteIndex";
  EXPECT_EQ(progress.maxTimesMotivate, 2);
  EXPECT_EQ(progress.freeTimes, 2);
  EXPECT_EQ(progress.motivatedRate, 3);
}

TEST_F(CursorRuleTest, AnEmptyListMeansNoPlayUntilTheNextDay) {
  TurntableManager manager(runtime(), Wheel(Motivation(0, 1, 0, 600, 0)));
  SetTimeIntoDay(86000);
  const TurntableProgress progress = manager.GetProgress();
  EXPECT_EQ(progress.leftTimes, 0);
  EXPECT_EQ(progress.countdown, 400);
  EXPECT_EQ(manager.index(), 0);
}

// The corrected clock and the day test.
class ServerDayTest : public EconomyFixture {
 protected:
  TurntableStrategy Empty() {
    TurntableStrategy strategy;
    strategy.motivatedConfig = Motivation(1, 1, 0, 0, 1);
    return strategy;
  }
};

TEST_F(ServerDayTest, TheDayEndsAt86400SecondsAfterItsStart) {
  TurntableManager manager(runtime(), Empty());
  struct Row {
    int64_t intoDay;
    bool tomorrow;
  };
  for (const Row& row : std::vector<Row>{{0, false}, {86399, false}, {86400, true}, {90000, true}}) {
    SetTimeIntoDay(row.intoDay);
    EXPECT_EQ(manager.IsTomorrow(), row.tomorrow) << row.intoDay;
  }
}

TEST_F(ServerDayTest, TheStampAddsTheServerOffsetAndRoundsHalvesToEven) {
  TurntableManager manager(runtime(), Empty());
  struct Row {
    int64_t deviceMs;
    int32_t offset;
    int64_t stamp;
  };
  const int64_t base = TEST_DAY * 1000;  // an even second
  const std::vector<Row> rows = {
      {base + 499, 0, TEST_DAY},      {base + 500, 0, TEST_DAY},           {base + 501, 0, TEST_DAY + 1},
      {base + 1500, 0, TEST_DAY + 2}, {base + 500, 3600, TEST_DAY + 3600}, {base, -120, TEST_DAY - 120},
  };
  for (const Row& row : rows) {
    t.clock().SetUtcMilliseconds(row.deviceMs);
    app().TIME_OFFSET = row.offset;
    EXPECT_EQ(manager.TimeStamp(), row.stamp) << row.deviceMs << " " << row.offset;
    EXPECT_EQ(manager.GetTimeStamp(), std::to_string(row.stamp));
  }
}

TEST_F(ServerDayTest, TheDayTestUsesTheCorrectedClock) {
  TurntableManager manager(runtime(), Empty());
  // The device runs an hour behind the server: its 23:30 is the server's 00:30 of the next day.
  SetTimeIntoDay(86400 - 1800);
  app().TIME_OFFSET = 3600;
  EXPECT_TRUE(manager.IsTomorrow());
  app().TIME_OFFSET = 0;
  EXPECT_FALSE(manager.IsTomorrow());
}

}  // namespace
}  // namespace glorvin::test
