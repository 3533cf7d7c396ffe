#include "net/DataScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "net/NetFixture.h"

namespace glorvin {
namespace {

std::vector<int32_t> Sorted(std::vector<int32_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

const std::vector<int32_t> ONE_TO_TEN = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

class Session : public test::NetFixture {
 protected:
  Session() {
    refreshed = Get<AccountEvents>().onBalanceRefreshed.Connect(
        [this](AssetType kind, float amount) { announced[kind] = amount; });
  }
  DataScript& data() { return Get<DataScript>(); }
  std::map<AssetType, float> announced;
  Connection refreshed;
};

TEST(DataScriptCountdown, HoursMinutesAndSecondsWithinADay) {
  struct Case {
    const char* seconds;
    const char* text;
  };
  for (const Case c : {Case{"59", "00:00:59"},
                       {"3600", "01:00:00"},
                       {"86400", "00:00:00"},
                       {"90000", "01:00:00"},
                       {"18189", "05:03:09"},
                       {"86399", "23:59:59"},
                       {"0", "00:00:00"},
                       {" 61 ", "00:01:01"},
                       {"", "00:00:00"},
                       {"abc", "00:00:00"},
                       {"-5", "00:00:00"},
                       {"59.5", "00:00:00"}}) {
    EXPECT_EQ(DataScript::GetCountDownTimeCard(c.seconds), c.text) << "\"" << c.seconds << "\"";
  }
}

TEST_F(Session, StartsWithNineNumbersOfAShuffleLeft) {
  EXPECT_EQ(data().channel, "unknown");
  ASSERT_EQ(data().nums.size(), 9u);
  const std::vector<int32_t> left = data().nums;
  EXPECT_EQ(std::count(left.begin(), left.end(), data().RandomNum), 0);
  std::vector<int32_t> all = left;
  all.push_back(data().RandomNum);
  EXPECT_EQ(Sorted(all), ONE_TO_TEN);

  std::vector<int32_t> drawn;
  for (int i = 0; i < 9; ++i) drawn.push_back(data().GetRandom());
  EXPECT_EQ(drawn, left);
  EXPECT_EQ(data().RandomNum, drawn.back());
  EXPECT_TRUE(data().nums.empty());

  // The tenth draw starts a new shuffle of all ten.
  std::vector<int32_t> round;
  for (int i = 0; i < 10; ++i) round.push_back(data().GetRandom());
  EXPECT_EQ(Sorted(round), ONE_TO_TEN);
}

TEST_F(Session, ShufflesDifferFromRoundToRound) {
  std::vector<std::vector<int32_t>> rounds;
  for (int r = 0; r < 5; ++r) {
    data().InitRandom();
    rounds.push_back(data().nums);
    EXPECT_EQ(Sorted(data().nums), ONE_TO_TEN);
  }
  std::sort(rounds.begin(), rounds.end());
  EXPECT_EQ(std::unique(rounds.begin(), rounds.end()), rounds.end());
}

TEST_F(Session, RefreshKeepsFractionsAndAnnouncesUpdateTruncates) {
  struct Case {
    int32_t type;
    float amount;
    float coinsAfterRefresh;
    float coinsAfterUpdate;
    int32_t slotsAfter;
    float moneyAfter;
    AssetType kind;
  };
  for (const Case c :
       {Case{0, 10.5f, 10.5f, 10, 0, 0, AssetType::Coin}, Case{0, 12345.6f, 12345.6f, 12345, 0, 0, AssetType::Coin},
        Case{2, 7.9f, 0, 0, 7, 0, AssetType::LuckSlot}, Case{8, 0.35f, 0, 0, 0, 0.35f, AssetType::Money}}) {
    SCOPED_TRACE(c.amount);
    data().amountCoins = 0;
    data().amountMoney = 0;
    data().slotNum = 0;
    announced.clear();
    AssetsData entry;
    entry.assetType = c.type;
    entry.amount = c.amount;
    data().RefreshBalance(entry);
    EXPECT_FLOAT_EQ(data().amountCoins, c.coinsAfterRefresh);
    EXPECT_EQ(data().slotNum, c.slotsAfter);
    EXPECT_FLOAT_EQ(data().amountMoney, c.moneyAfter);
    EXPECT_EQ(announced, (std::map<AssetType, float>{{c.kind, c.amount}}));

    announced.clear();
    data().amountCoins = 0;
    data().UpdateBalance(entry);
    EXPECT_FLOAT_EQ(data().amountCoins, c.coinsAfterUpdate);
    EXPECT_EQ(data().slotNum, c.slotsAfter);
    EXPECT_FLOAT_EQ(data().amountMoney, c.moneyAfter);
    EXPECT_TRUE(announced.empty());
  }
}

TEST_F(Session, OtherAssetTypesChangeNothing) {
  data().amountCoins = 1;
  data().amountMoney = 2;
  data().slotNum = 3;
  for (const int32_t type : {1, -1, 3, 9}) {
    AssetsData entry;
    entry.assetType = type;
    entry.amount = 500;
    data().RefreshBalance(entry);
    data().UpdateBalance(entry);
  }
  EXPECT_FLOAT_EQ(data().amountCoins, 1);
  EXPECT_FLOAT_EQ(data().amountMoney, 2);
  EXPECT_EQ(data().slotNum, 3);
  EXPECT_TRUE(announced.empty());
}

TEST_F(Session, HugeTokenAmountsStopAtTheIntegerLimit) {
  AssetsData entry;
  entry.assetType = 2;
  entry.amount = 1e20f;
  data().UpdateBalance(entry);
  EXPECT_EQ(data().slotNum, INT32_MAX);
  entry.amount = -1e20f;
  data().RefreshBalance(entry);
  EXPECT_EQ(data().slotNum, INT32_MIN);
}

TEST_F(Session, GameServerAwardsApplyAsBalancesByTheirAwardType) {
  data().UpdateBalance(std::vector<GameServerAward>{{0, "GOLD", 1500.7f, 0, "", false},
                                                    {2, "LUCKY_SLOT", 4, 0, "", false},
                                                    {8, "BRL", 2.25f, 0, "", false},
                                                    {1, "X", 99, 0, "", false}});
  EXPECT_FLOAT_EQ(data().amountCoins, 1500);
  EXPECT_EQ(data().slotNum, 4);
  EXPECT_FLOAT_EQ(data().amountMoney, 2.25f);
}

TEST_F(Session, UsedCardsAreCountedInStoredSettings) {
  EXPECT_EQ(data().useCardNum(), 0);
  data().SetUseCardNum();
  data().SetUseCardNum();
  EXPECT_EQ(data().useCardNum(), 2);
  EXPECT_EQ(t.settings().GetInt("useCard"), 2);
}

TEST_F(Session, UpdateBalanceAsksForEveryAssetAndAppliesOnlySuccess) {
  data().UpdateBalance();
  ASSERT_EQ(http->Requests().size(), 1u);
  EXPECT_EQ(OpenQuery(http->LastRequest(), test::ACCOUNT_URL, "/api/v1/account?cdata=").substr(0, 12), "currencies=&");
  ReplySealed(R"({"code":0,"data":{"list":[{"assetType":0,"amount":10.5},{"assetType":2,"amount":3},
      {"assetType":8,"amount":1.25}]}})");
  EXPECT_FLOAT_EQ(data().amountCoins, 10.5f);
  EXPECT_EQ(data().slotNum, 3);
  EXPECT_FLOAT_EQ(data().amountMoney, 1.25f);
  EXPECT_EQ(announced.size(), 3u);

  data().UpdateBalance();
  ReplySealed(R"({"code":7})");
  data().UpdateBalance();
  ReplyWith(test::FakeHttpClient::TransportError());
  EXPECT_FLOAT_EQ(data().amountCoins, 10.5f);
  EXPECT_TRUE(t.errors.empty());
}

}  // namespace
}  // namespace glorvin
