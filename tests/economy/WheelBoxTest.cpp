// The wheel's and the box's day: first-spin weights, the draw, a spin's result and the progress.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "TestStrategies.h"
#include "economy/BoxManager.h"
#include "economy/TurntableManager.h"

namespace glorvin::test {
namespace {

class WheelTest : public EconomyFixture {
 protected:
  // The wheel's own draw counts, with the cursor at `index`.
  std::map<std::string, int> Draws(TurntableManager& wheel, int32_t index, int times = 300) {
    std::map<std::string, int> ids;
    for (int i = 0; i < times; ++i) {
      wheel.set_index(index);
      const auto hit = wheel.GetHit();
      ++ids[hit ? hit->id : "none"];
    }
    return ids;
  }
};

TEST_F(WheelTest, TheDaysFirstSpinDrawsByItsOwnWeights) {
  TurntableManager wheel(
      runtime(), Wheel(Motivation(4, 3, 5, 3600, 10), {WheelPrize("first", 1, 0, 1), WheelPrize("later", 2, 1, 0)}));
  EXPECT_EQ(wheel.firstHitSum, 1);
  EXPECT_EQ(wheel.hitSum, 1);
  EXPECT_EQ(Draws(wheel, 0), (std::map<std::string, int>{{"first", 300}}));
  EXPECT_EQ(Draws(wheel, 1), (std::map<std::string, int>{{"later", 300}}));
  EXPECT_EQ(Draws(wheel, 9), (std::map<std::string, int>{{"later", 300}}));
}

TEST_F(WheelTest, WithoutFirstSpinWeightsTheFirstSpinDrawsLikeTheOthers) {
  TurntableManager wheel(
      runtime(), Wheel(Motivation(4, 3, 5, 3600, 10), {WheelPrize("zero", 1, 0, 0), WheelPrize("five", 2, 5, 0)}));
  EXPECT_EQ(Draws(wheel, 0), (std::map<std::string, int>{{"five", 300}}))
      << "a zero weight is skipped, even for draw 0";
}

TEST_F(WheelTest, TwoEqualWeightsAlwaysGiveTheFirstPrize) {
  TurntableManager wheel(runtime(),
                         Wheel(Motivation(4, 3, 5, 3600, 10), {WheelPrize("a", 1, 1), WheelPrize("b", 2, 1)}));
  EXPECT_EQ(Draws(wheel, 3), (std::map<std::string, int>{{"a", 300}}));
}

TEST_F(WheelTest, WithEveryWeightZeroASpinDrawsNothingAndIsNotCounted) {
  TurntableManager wheel(runtime(),
                         Wheel(Motivation(4, 3, 5, 3600, 10), {WheelPrize("a", 1, 0), WheelPrize("b", 2, 0)}));
  EXPECT_FALSE(wheel.GetHit());
  const TurntableData data = wheel.Play();
  EXPECT_FALSE(data.rewardData);
  ASSERT_TRUE(data.configData);
  EXPECT_EQ(data.configData->leftTimes, 3);
  EXPECT_EQ(wheel.index(), 0);
}

TEST_F(WheelTest, ASpinMovesTheDayOnAndReportsItsPrizeAsAnAsset) {
  struct Row {
    const char* currency;
    int32_t awardType;
  };
  // A currency the game does not know is refused when the wheel is built (StrategyCheckTest).
  for (const Row& row : {Row{"GOLD", 0}, Row{"LUCKY_SLOT", 2}, Row{"USD", 8}}) {
    app().NextServerDay();
    archive().turntableArchive.index = 0;
    TurntableManager wheel(runtime(),
                           Wheel(Motivation(4, 3, 5, 3600, 10), {WheelPrize("7", 2.5f, 1, 0, row.currency)}));
    const TurntableData data = wheel.Play();
    ASSERT_TRUE(data.rewardData);
    EXPECT_EQ(data.rewardData->id, "7");
    EXPECT_FLOAT_EQ(data.rewardData->amount, 2.5f);
    EXPECT_EQ(data.rewardData->currencyCode, row.currency);
    EXPECT_EQ(data.rewardData->awardType, row.awardType) << row.currency;
    EXPECT_EQ(wheel.index(), 1);
    EXPECT_EQ(archive().turntableArchive.index, 1);
    ASSERT_TRUE(data.configData);
    EXPECT_EQ(data.configData->leftTimes, 2) << "the progress of the position after the spin";
  }
}

TEST_F(WheelTest, TheProgressCarriesTheStrategysFigures) {
  TurntableManager wheel(runtime(),
                         Wheel(Motivation(4, 3, 5, 3600, 10), {WheelPrize("a", 1, 1), WheelPrize("b", 2, 1)}));
  wheel.set_index(8);  // k = 5: between the 1st and 2nd video spins after the first
  const TurntableProgress progress = wheel.GetProgress();
  EXPECT_EQ(progress.configs.size(), 2u);
  EXPECT_EQ(progress.freeTimes, 4);
  EXPECT_EQ(progress.motivatedRate, 3);
  EXPECT_EQ(progress.maxTimesMotivate, 10);
  EXPECT_EQ(progress.leftTimesMotivate, 10 - 2);
  EXPECT_EQ(progress.leftTimes, 1);
  EXPECT_EQ(progress.countdown, 0);
  EXPECT_FALSE(progress.day);
}

TEST_F(WheelTest, FreeSpinsExistWhenTheStrategyBeginsWithThem) {
  EXPECT_TRUE(TurntableManager(runtime(), Wheel(Motivation(1, 3, 5, 3600, 10), {})).HasFree());
  EXPECT_FALSE(TurntableManager(runtime(), Wheel(Motivation(0, 3, 5, 3600, 10), {})).HasFree());
}

TEST(TurntableDataTest, AServerReplyFillsTheRewardAndTheProgress) {
  TurntableData data;
  data.curStatus = R"({"id":"3","amount":"500","currencyCode":"GOLD","awardType":0})";
  data.uaStatus = R"({"leftTimes":2,"countdown":"90","configs":[{"id":"1","weight":5}]})";
  ASSERT_TRUE(data.Handle().Ok());
  ASSERT_TRUE(data.rewardData && data.configData);
  EXPECT_EQ(data.rewardData->amount, 500);
  EXPECT_EQ(data.configData->countdown, 90);
  EXPECT_EQ(data.configData->configs.at(0).weight, 5);

  TurntableData empty;
  ASSERT_TRUE(empty.Handle().Ok());
  EXPECT_FALSE(empty.rewardData || empty.configData);

  TurntableData broken;
  broken.uaStatus = "{";
  EXPECT_FALSE(broken.Handle().Ok());
}

class BoxTest : public EconomyFixture {};

TEST_F(BoxTest, TheDaysFirstBoxDrawsByItsOwnWeightsAndKeepsTheStrategysAwardType) {
  BoxRewardStrategy first = BoxPrize("GOLD", 4000, 0, 1);
  first.awardType = 5;
  BoxManager box(runtime(), Box(Motivation(2, 0, 0, 180, 10), {first, BoxPrize("LUCKY_SLOT", 3, 1, 0)}));
  std::optional<BoxRewardModel> prize = box.Play();
  ASSERT_TRUE(prize);
  EXPECT_EQ(prize->currencyCode, "GOLD");
  EXPECT_EQ(prize->awardType, 5);
  EXPECT_EQ(box.index(), 1);
  EXPECT_EQ(archive().boxArchive.index, 1);
  for (int i = 0; i < 50; ++i) {
    prize = box.Play();
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->currencyCode, "LUCKY_SLOT");
    EXPECT_FLOAT_EQ(prize->amount, 3);
  }
}

TEST_F(BoxTest, WithEveryWeightZeroTheLastPrizeIsTakenAndWithoutPrizesNothing) {
  BoxManager zero(runtime(), Box(Motivation(2, 0, 0, 180, 10), {BoxPrize("GOLD", 1, 0), BoxPrize("LUCKY_SLOT", 2, 0)}));
  ASSERT_TRUE(zero.Play());
  EXPECT_EQ(zero.Play()->currencyCode, "LUCKY_SLOT");
  archive().boxArchive.index = 0;
  BoxManager none(runtime(), Box(Motivation(2, 0, 0, 180, 10), {}));
  EXPECT_FALSE(none.Play());
  EXPECT_EQ(none.index(), 0) << "a box without prizes is not counted";
}

TEST_F(BoxTest, TheProgressCountsBoxesAndStartsTheCoolDownWhenRead) {
  // B=2, R=0, I=0: box 1 free, box 2 a video play, boxes 3 on after 180 s each.
  BoxManager box(runtime(), Box(Motivation(2, 0, 0, 180, 10), {BoxPrize("GOLD", 1, 1)}));
  EXPECT_EQ(box.GetProgress().boxes, 1);
  box.Play();
  EXPECT_EQ(box.GetProgress().boxes, 0);
  EXPECT_EQ(box.GetProgress().countdown, 0);
  box.Play();
  Advance(50);
  EXPECT_EQ(box.GetProgress().countdown, 180) << "a box's play does not read the list: the wait starts when it is read";
  Advance(180);
  EXPECT_EQ(box.GetProgress().countdown, 0);
  EXPECT_FALSE(box.GetProgress().day);
}

}  // namespace
}  // namespace glorvin::test
