// The slot machine's day: free, video and token spins, the token cool-down, and the draw.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "TestStrategies.h"
#include "economy/SlotManager.h"
#include "economy/WeightedDraw.h"
#include "net/BuiltInStrategies.h"
#include "net/DataScript.h"

namespace glorvin::test {
namespace {

std::vector<SlotMotivatedStrategy> BuiltInWeights() {
  const int32_t weights[] = {60, 25, 7, 3, 2, 1, 0, 0, 0};
  std::vector<SlotMotivatedStrategy> prizes;
  for (int i = 0; i < 9; ++i) {
    const std::string id = std::to_string(i + 1);
    prizes.push_back(SlotPrize("", 1000.0f * (i + 1), weights[i]));
    prizes.back().id = id;
  }
  return prizes;
}

class SlotTest : public EconomyFixture {
 protected:
  SlotInfo Token(SlotManager& slot) { return *slot.GetPrograss().Find(SlotInfo::TYPE_TOKEN); }
  SlotInfo Video(SlotManager& slot) { return *slot.GetPrograss().Find(SlotInfo::TYPE_VIDEO); }
};

TEST_F(SlotTest, OneFreeSpinThenVideoSpinsEachLockingFromThePositionAfterTheFirst) {
  SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 30, 3), {SlotPrize("1", 10, 1)}));
  struct Step {
    int32_t freeFlag;
    int32_t leftTimes;
    int32_t countdown;
  };
  SlotPrograss prograss = slot.GetPrograss();
  EXPECT_EQ(prograss.list.size(), 2u);
  EXPECT_EQ(prograss.list[0].type, SlotInfo::TYPE_TOKEN) << "the token button comes first";
  EXPECT_EQ(prograss.list[1].type, SlotInfo::TYPE_VIDEO);
  // Position 0 free, 1 a video spin without a wait, 2 and 3 video spins after 30 s, 4 the last.
  const std::vector<Step> afterSpins = {{0, 0, 0}, {0, 0, 30}, {0, 0, 30}, {0, 0, 86400 - 10}};
  EXPECT_EQ(prograss.freeFlag, 1);
  EXPECT_EQ(prograss.list[1].leftTimes, 1);
  for (const Step& step : afterSpins) {
    SetTimeIntoDay(10);
    prograss = slot.Play(SlotInfo::TYPE_VIDEO).prograss;
    EXPECT_EQ(prograss.freeFlag, step.freeFlag);
    EXPECT_EQ(prograss.list[1].leftTimes, step.leftTimes);
    EXPECT_EQ(prograss.list[1].countdown, step.countdown) << "video index " << slot.videoIndex();
    if (step.countdown == 30) {
      SetTimeIntoDay(40);
      EXPECT_EQ(Video(slot).countdown, 0) << "the cool-down ran from the spin that reached it";
    }
  }
  EXPECT_EQ(archive().slotArchive.index, 4);
}

TEST_F(SlotTest, TokenSpinsRunOutThenWaitTheDurationAndStartAgain) {
  SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), {SlotPrize("1", 10, 1)}, 75, {TokenSpins(2, 36)}));
  EXPECT_EQ(Token(slot).leftTimes, 2);
  EXPECT_EQ(Token(slot).ticketCost, 5);
  EXPECT_EQ(Token(slot).currencyCode, "LUCKY_SLOT");
  EXPECT_EQ(slot.Play(SlotInfo::TYPE_TOKEN).prograss.list[0].leftTimes, 1);
  const SlotInfo spent = slot.Play(SlotInfo::TYPE_TOKEN).prograss.list[0];
  EXPECT_EQ(spent.leftTimes, 0);
  EXPECT_EQ(spent.countdown, 36);
  EXPECT_EQ(settings().GetInt(Dated(SlotManager::ARCHIVE_SLOT_INDEX)), 2);

  Advance(20);
  EXPECT_EQ(Token(slot).countdown, 16);
  Advance(15);
  EXPECT_EQ(Token(slot).countdown, 1);
  Advance(1);
  const SlotInfo again = Token(slot);
  EXPECT_EQ(again.countdown, 0);
  EXPECT_EQ(again.leftTimes, 2);
  EXPECT_EQ(slot.index(), 0);
  EXPECT_EQ(settings().GetInt(Dated(SlotManager::ARCHIVE_SLOT_INDEX)), 0);
  EXPECT_EQ(slot.propProgressItems.back().startTime, 0);
}

TEST_F(SlotTest, TheFreeAndVideoCursorOnlyMovesOnVideoSpinsAndTheTokenCursorOnTokenSpins) {
  SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), {SlotPrize("1", 10, 1)}));
  slot.Play(SlotInfo::TYPE_VIDEO);
  slot.Play(SlotInfo::TYPE_TOKEN);
  slot.Play(7);
  EXPECT_EQ(slot.videoIndex(), 1);
  EXPECT_EQ(slot.index(), 1);
}

TEST_F(SlotTest, StoredCursorsBeyondShorterListsArePulledBack) {
  settings().SetInt(Dated(SlotManager::ARCHIVE_SLOT_INDEX), 9);
  archive().slotArchive.index = 20;
  SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), {SlotPrize("1", 10, 1)}, 75, {TokenSpins(2, 36)}));
  const SlotPrograss prograss = slot.GetPrograss();
  EXPECT_EQ(slot.videoIndex(), 4);
  EXPECT_EQ(archive().slotArchive.index, 4);
  EXPECT_EQ(slot.index(), 2);
  EXPECT_EQ(settings().GetInt(Dated(SlotManager::ARCHIVE_SLOT_INDEX)), 2);
  EXPECT_EQ(prograss.list[0].countdown, 36) << "the token cursor sits on the cool-down";
}

TEST(SlotDraw, TheRunningSumWinsWhenItReachesTheDraw) {
  const std::vector<SlotMotivatedStrategy> prizes = BuiltInWeights();
  auto weight = [](const SlotMotivatedStrategy& p) { return p.weight; };
  EXPECT_EQ(WeightedDraw::Sum(prizes, weight), 98);
  struct Row {
    int64_t draw;
    const char* id;
  };
  // Running sums 60, 85, 92, 95, 97, 98: the first prize takes draws 0 to 60 (61 of them).
  const std::vector<Row> rows = {{0, "1"},  {60, "1"}, {61, "2"}, {85, "2"}, {86, "3"},
                                 {92, "3"}, {93, "4"}, {95, "4"}, {96, "5"}, {97, "5"}};
  auto pick = [&](int64_t draw) -> std::string {
    const SlotMotivatedStrategy* prize = WeightedDraw::Pick(prizes, weight, draw);
    return prize ? prize->id : "none";
  };
  for (const Row& row : rows) EXPECT_EQ(pick(row.draw), row.id) << "draw " << row.draw;
  EXPECT_EQ(pick(98), "6") << "a draw the range never gives";
  EXPECT_EQ(pick(99), "none");
}

TEST_F(SlotTest, ZeroWeightPrizesAreNeverDrawnAndTheFirstTakesOneDrawMore) {
  SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), BuiltInWeights(), 100));
  EXPECT_EQ(slot.hitSum, 98);
  std::map<int32_t, int> ids;
  const int spins = 9800;
  for (int i = 0; i < spins; ++i) ++ids[slot.GetHit().id];
  EXPECT_EQ(ids.count(6), 0u) << "the last weighted prize loses its one draw to the first";
  for (int zero : {7, 8, 9}) EXPECT_EQ(ids.count(zero), 0u) << zero;
  EXPECT_NEAR(ids[1] / double(spins), 61 / 98.0, 0.02);
  EXPECT_NEAR(ids[2] / double(spins), 25 / 98.0, 0.02);
}

TEST_F(SlotTest, TwoEqualWeightsAlwaysGiveTheFirstPrize) {
  SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), {SlotPrize("1", 1, 1), SlotPrize("2", 2, 1)}));
  for (int i = 0; i < 200; ++i) ASSERT_EQ(slot.GetHit().id, 1);
}

TEST_F(SlotTest, TheHitRateIsIndependentOfThePrize) {
  struct Row {
    int32_t rate;
    double low, high;
  };
  for (const Row& row : {Row{0, 0, 0}, Row{100, 1, 1}, Row{75, 0.72, 0.78}, Row{-5, 0, 0}, Row{250, 1, 1}}) {
    SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), {SlotPrize("4", 99.9f, 1)}, row.rate));
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
      const SlotReward reward = slot.GetHit();
      hits += reward.hit;
      ASSERT_EQ(reward.id, 4) << "a miss still carries its prize";
      ASSERT_EQ(reward.amount, 99) << "the amount is truncated";
    }
    EXPECT_GE(hits / 2000.0, row.low) << row.rate;
    EXPECT_LE(hits / 2000.0, row.high) << row.rate;
  }
}

TEST_F(SlotTest, WithEveryWeightZeroTheLastPrizeIsDrawn) {
  SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), {SlotPrize("1", 1, 0), SlotPrize("3", 30, 0)}));
  EXPECT_EQ(slot.GetHit().id, 3);
}

TEST_F(SlotTest, AnIdThatIsNotANumberIsSymbolZero) {
  SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), {SlotPrize("seven", 1, 1)}));
  EXPECT_EQ(slot.GetHit().id, 0);
}

TEST_F(SlotTest, WithoutPrizesASpinWinsNothingAndIsNotCounted) {
  SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), {}));
  const SlotModel model = slot.Play(SlotInfo::TYPE_VIDEO);
  EXPECT_EQ(model.reward.hit, 0);
  EXPECT_EQ(model.reward.awardType, -1);
  EXPECT_EQ(model.reward.amount, 0);
  ASSERT_TRUE(model.prograss.lasted);
  EXPECT_EQ(slot.videoIndex(), 0);
  slot.Play(SlotInfo::TYPE_TOKEN);
  EXPECT_EQ(slot.index(), 0);
}

TEST_F(SlotTest, WithoutATokenConfigurationTheTokenButtonStaysClosedForTheDay) {
  SlotPropStrategy other = TokenSpins(2, 36);
  other.type = 3;
  SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), {SlotPrize("1", 1, 1)}, 75, {other}));
  EXPECT_FALSE(slot.propStrategy);
  SetTimeIntoDay(80000);
  const SlotInfo token = Token(slot);
  EXPECT_EQ(token.leftTimes, 0);
  EXPECT_EQ(token.countdown, 6400);
  EXPECT_EQ(token.ticketCost, 0);
  slot.Play(SlotInfo::TYPE_TOKEN);
  EXPECT_EQ(slot.index(), 0);
  EXPECT_FALSE(settings().HasKey(Dated(SlotManager::ARCHIVE_SLOT_PROGRESS)));
}

TEST_F(SlotTest, TheTokenConfigurationIsTheLastOfTypeTwo) {
  SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 0, 3), {SlotPrize("1", 1, 1)}, 75,
                                   {TokenSpins(4, 10, 7), TokenSpins(1, 10, 9)}));
  ASSERT_TRUE(slot.propStrategy);
  EXPECT_EQ(slot.propStrategy->ticketCost, 9);
  EXPECT_EQ(slot.propProgressItems.size(), 2u);
}

TEST_F(SlotTest, AFreeSpinIsAtHandWhileFreeSpinsOrAffordableTokenSpinsRemain) {
  struct Row {
    const char* name;
    int32_t videoSpins;  // spins made before asking
    int32_t tokenSpins;
    int32_t tokens;
    bool expected;
  };
  const std::vector<Row> rows = {
      {"the day's free spin", 0, 2, 0, true},
      {"a video spin is not free, tokens are short", 1, 0, 4, false},
      {"enough tokens", 1, 0, 5, true},
      {"tokens cooling down", 1, 2, 100, false},
  };
  for (const Row& row : rows) {
    app().NextServerDay();
    archive().slotArchive.index = 0;
    SlotManager slot(runtime(), Slot(Motivation(2, 0, 0, 600, 3), {SlotPrize("1", 1, 1)}, 75, {TokenSpins(2, 36)}));
    for (int i = 0; i < row.videoSpins; ++i) slot.Play(SlotInfo::TYPE_VIDEO);
    for (int i = 0; i < row.tokenSpins; ++i) slot.Play(SlotInfo::TYPE_TOKEN);
    runtime().Get<DataScript>().slotNum = row.tokens;
    EXPECT_EQ(slot.HasFree(), row.expected) << row.name;
  }
}

TEST_F(SlotTest, TheBuiltInSlotGivesOneFreeAndTenVideoSpins) {
  SlotManager slot(runtime(), BuiltInStrategies::Slot());
  ASSERT_TRUE(slot.propStrategy);
  EXPECT_EQ(slot.propStrategy->ticketCost, 5);
  int free = 0, video = 0;
  for (int guard = 0; guard < 50; ++guard) {
    const SlotPrograss prograss = slot.GetPrograss();
    const SlotInfo& button = *prograss.Find(SlotInfo::TYPE_VIDEO);
    if (button.countdown != 0) break;
    (prograss.freeFlag == 1 || button.leftTimes > 0 ? free : video) += 1;
    slot.Play(SlotInfo::TYPE_VIDEO);
  }
  EXPECT_EQ(free, 1);
  EXPECT_EQ(video, 10);
}

}  // namespace
}  // namespace glorvin::test
