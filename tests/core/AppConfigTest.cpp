#include "core/AppConfig.h"

#include <gtest/gtest.h>

#include "core/Archive.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

TEST(AppConfig, AwardTypeFromNumberAndCode) {
  using Type = AppConfig::ASSETS_TYPE;
  struct Case {
    int32_t in;
    Type out;
  };
  for (const Case c : {Case{0, Type::Coin},
                       {1, Type::Cash},
                       {2, Type::LuckSlot},
                       {8, Type::Money},
                       {3, Type::None},
                       {7, Type::None},
                       {-1, Type::None},
                       {9, Type::None}}) {
    EXPECT_EQ(AppConfig::GetAwardType(c.in), c.out) << c.in;
  }
  struct CodeCase {
    const char* in;
    Type out;
  };
  for (const CodeCase c : {CodeCase{"GOLD", Type::Coin},
                           {"LUCKY_SLOT", Type::LuckSlot},
                           {"USD", Type::Money},
                           {"gold", Type::None},
                           {"EUR", Type::None},
                           {"", Type::None}}) {
    EXPECT_EQ(AppConfig::GetAwardType(std::string_view(c.in)), c.out) << c.in;
  }
}

TEST(AppConfig, EventTextsOfTransactionCodes) {
  EXPECT_EQ(AppConfig::assetEventDict().size(), 11u);
  EXPECT_EQ(AppConfig::assetEventDict().front().first, "00000");
  EXPECT_EQ(AppConfig::EventText("20101"), "大转盘");
  EXPECT_EQ(AppConfig::EventText("20204"), "刮刮卡小奖翻倍");
  EXPECT_EQ(AppConfig::EventText("99999"), std::nullopt);
}

// The device's local wall clock reads 2024-05-10 12:00:00 in every case below.
class ServerTime : public ::testing::Test {
 protected:
  ServerTime() {
    const int64_t local = DateTime::FromCivil(2024, 5, 10, 12, 0, 0).Seconds();
    t.clock().SetLocalOffsetSeconds(3600);
    t.clock().SetUtcMilliseconds((local - 3600) * 1000);
  }
  test::TestRuntime t;
  AppConfig& config() { return t.runtime().Get<AppConfig>(); }
};

TEST_F(ServerTime, OffsetBelowThirtySecondsCountsAsNone) {
  struct Case {
    const char* now;
    int32_t offset;
  };
  for (const Case c : {Case{"2024-05-10 12:00:29", 0},
                       {"2024-05-10 12:00:30", 30},
                       {"2024-05-10 11:59:30", -30},
                       {"2024-05-10 11:59:31", 0},
                       {"2024-05-11 12:00:00", 86400}}) {
    ASSERT_TRUE(config().ApplyLoginTime(c.now, "2024-05-10 08:00:00"));
    EXPECT_EQ(config().TIME_OFFSET, c.offset) << c.now;
  }
}

TEST_F(ServerTime, LoginSetsTheServerDayAndTheAccountDayNumber) {
  ASSERT_TRUE(config().ApplyLoginTime("2024-05-10 23:59:59", "2024-05-10 00:00:00"));
  EXPECT_EQ(config().REGISTER_DAY, 1);
  EXPECT_EQ(config().DATE_TIME, DateTime::FromCivil(2024, 5, 10));
  EXPECT_EQ(config().DATA_SECONDS, DateTime::FromCivil(2024, 5, 10).Seconds());
  EXPECT_EQ(config().DateText(), "2024-05-10 00:00:00");

  ASSERT_TRUE(config().ApplyLoginTime("2024-05-10 00:00:01", "2024-05-09 23:59:59"));
  EXPECT_EQ(config().REGISTER_DAY, 2);
}

TEST_F(ServerTime, LaterClockReadingsLeaveDayStartAndDayNumber) {
  ASSERT_TRUE(config().ApplyLoginTime("2024-05-10 12:00:00", "2024-05-01 09:00:00"));
  const auto seconds = config().ApplyServerNow("2024-05-11 00:10:00");
  ASSERT_TRUE(seconds);
  EXPECT_EQ(*seconds, DateTime::FromCivil(2024, 5, 11, 0, 10, 0).Seconds());
  EXPECT_EQ(config().DATE_TIME, DateTime::FromCivil(2024, 5, 11));
  EXPECT_EQ(config().DATA_SECONDS, DateTime::FromCivil(2024, 5, 10).Seconds());
  EXPECT_EQ(config().REGISTER_DAY, 10);
}

TEST_F(ServerTime, RollOverMovesTheDayOn) {
  ASSERT_TRUE(config().ApplyLoginTime("2024-12-31 18:00:00", "2024-12-01 00:00:00"));
  config().NextServerDay();
  EXPECT_EQ(config().DateText(), "2025-01-01 00:00:00");
  EXPECT_EQ(config().DATA_SECONDS, DateTime::FromCivil(2025, 1, 1).Seconds());
}

TEST_F(ServerTime, UnreadableTimesChangeNothing) {
  ASSERT_TRUE(config().ApplyLoginTime("2024-05-10 12:00:40", "2024-05-10 00:00:00"));
  EXPECT_FALSE(config().ApplyLoginTime("yesterday", "2024-05-10 00:00:00"));
  EXPECT_FALSE(config().ApplyLoginTime("2024-05-10 12:00:00", ""));
  EXPECT_FALSE(config().ApplyServerNow("2024-13-01 00:00:00"));
  EXPECT_EQ(config().TIME_OFFSET, 40);
  EXPECT_EQ(config().REGISTER_DAY, 1);
}

TEST(Archive, SettingAGuideFlagStoresOneWhateverTheValue) {
  test::TestRuntime t;
  EXPECT_TRUE(Archive::NEED_GUID_SLOT);
  Archive::NEED_GUID_SLOT = true;
  EXPECT_EQ(t.settings().GetInt("guid_slot"), 1);
  EXPECT_FALSE(Archive::NEED_GUID_SLOT);
  Archive::NEED_GUID_PLAY = false;
  EXPECT_EQ(t.settings().GetInt("guid_play"), 1);
  EXPECT_FALSE(Archive::NEED_GUID_PLAY);
  EXPECT_TRUE(Archive::NEED_GUID_MONEY);
  t.settings().SetInt("guid_money", 7);
  EXPECT_FALSE(Archive::NEED_GUID_MONEY);
}

}  // namespace
}  // namespace glorvin
