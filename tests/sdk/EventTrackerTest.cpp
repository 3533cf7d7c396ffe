#include "sdk/EventTracker.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "net/ConfigNetworkManager.h"
#include "net/StrategyVersions.h"
#include "sdk/EventConfig.h"
#include "sdk/SdkFixture.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {
namespace {

using test::DesktopFixture;
using test::SdkFixture;
using test::Texts;

// Every event the game records, with its number.
const std::vector<std::pair<std::string, std::string>>& GameEvents() {
  static const std::vector<std::pair<std::string, std::string>> events = {
      {"Withdraw_Click_ca", "10001"},
      {"Withdraw_Click_nu", "10002"},
      {"Menu_click", "10003"},
      {"Check_Window_Show", "10038"},
      {"Daily_rewards", "10005"},
      {"Daily_rewards_claim", "10006"},
      {"Daily_rewards_X", "10007"},
      {"Cashout", "10008"},
      {"Cashout_location_NTU", "10009"},
      {"Cashout_his", "10010"},
      {"Redeem_coins", "10011"},
      {"Redeem_his", "10012"},
      {"Settings", "10013"},
      {"Settings_music", "10014"},
      {"Settings_sounds", "10015"},
      {"Settings_Term", "10016"},
      {"Settings_pp", "10017"},
      {"Settings_contact", "10018"},
      {"Play_card", "10019"},
      {"Unlock_video", "10020"},
      {"Unlock_video_Suc", "10021"},
      {"Unlock_video_First", "10022"},
      {"Unlock_video_First_Suc", "10023"},
      {"extracard_video", "10024"},
      {"extracard_video_Suc", "10025"},
      {"Coupon_Card", "10026"},
      {"Double_Coupon_Click", "10027"},
      {"Double_Coupon_Suc", "10028"},
      {"Cash_Card", "10029"},
      {"Unlock_video_Guide", "10030"},
      {"spin_click", "10031"},
      {"spin_wheel", "10032"},
      {"spin_wheel_suc", "10033"},
      {"spin_wheel_unlock", "10034"},
      {"spin_wheel_adfail", "10035"},
      {"spin_wheel_lock", "10036"},
      {"check_click", "10037"},
      {"Check_Window_Claim", "10039"},
      {"Check_Window_X", "10040"},
      {"box_click", "10041"},
      {"box_open", "10042"},
      {"box_settlement", "10043"},
      {"Slot_Click", "10044"},
      {"Slot_Play_Free", "10045"},
      {"Slot_Play_Click", "10046"},
      {"Slot_Play_Click_Gray", "10047"},
      {"Slot_Play_Suc", "10048"},
      {"Slot_Play_Suc_Guide", "10049"},
      {"Slot_Couponuse_Click_Suc", "10050"},
      {"Slot_Couponuse_Click_Gray", "10051"},
      {"Slot_Couponuse_Click_CD", "10052"},
      {"Slot_Coins_Suc", "10097"},
      {"Guide_Spin_click_OK", "10053"},
      {"Guide_Spin_Click_X", "10054"},
      {"Guide_Slot_click_OK", "10055"},
      {"Guide_Slot_Spin_Click_X", "10056"},
      {"Guide_Scratch_click_OK", "10057"},
      {"Guide_Scratch_Spin_Click_X", "10058"},
      {"Guide_Comment_Show", "10059"},
      {"Guide_Comment_5", "10060"},
      {"Guide_Comment_4", "10061"},
      {"Guide_Comment_3", "10062"},
      {"Guide_Comment_2", "10063"},
      {"Guide_Comment_1", "10064"},
      {"Guide_Comment_X", "10065"},
      {"First_Card_suc", "10066"},
      {"First_Card", "10067"},
      {"Play_now", "10068"},
      {"Trans_time_200", "10069"},
      {"Trans_time_500", "10070"},
      {"Trans_time_1000", "10071"},
      {"Trans_time_1000+", "10072"},
      {"Login_error", "10073"},
      {"Open", "10074"},
      {"Life_time", "10075"},
      {"Exit_play", "10076"},
      {"Exit_X", "10077"},
      {"Push_User", "10098"},
      {"Lotto_click", "10078"},
      {"Lotto_playnow", "10079"},
      {"Lotto_help", "10080"},
      {"Lotto_qpick", "10081"},
      {"Lotto_continue", "10082"},
      {"Lotto_lookfine", "10083"},
      {"Lotto_more", "10084"},
      {"Lotto_more_suc", "10085"},
      {"Lotto_past", "10086"},
      {"Lotto_playagin_loser", "10087"},
      {"Lotto_win", "10094"},
      {"Lotto_loss", "10095"},
      {"Lotto_playagin_winer", "10088"},
      {"Play_card_unlock_first", "10089"},
      {"Video_fail", "10090"},
      {"Play_card_unlock_fail", "10091"},
      {"Exception", "10092"},
      {"Playcard_refresh", "10096"},
      {"Manu_Invite_Click", "10100"},
      {"Main_Invite_Click", "10101"},
      {"Copy_Code", "10102"},
      {"Copy_Link", "10103"},
      {"Be_Invited_Click", "10104"},
      {"Input_Invite_Click", "10105"},
      {"Close_Be_Invited_Click", "10106"},
      {"Whatsapp_Invite_Click", "10107"},
      {"Messenger_Invite_Click", "10108"},
      {"Close_Invite_Click", "10111"},
      {"ShowWindow_Invite", "10112"},
      {"Input_ShowWindow_Invite", "10113"},
      {"Close_Input_ShowWindow_Invite", "10114"},
      {"Message_click", "10115"},
      {"Game_Code_1", "10116"},
      {"Game_Code_2", "10117"},
      {"Activity_Claim_Link", "10118"},
      {"Update_Show_Push_Normal", "10119"},
      {"Update_Show_Push_Force", "10120"},
      {"Update_Close_Push_Normal", "10121"},
      {"Update_Close_Push_Force", "10122"},
      {"Updated_Normal", "10123"},
      {"Updated_Force", "10124"},
      {"show_cpactive", "404"},
      {"Main_Activity_Click", "10125"},
      {"Activity_Close", "10126"},
      {"Rule_Open_Click", "10127"},
      {"Rule_Close_Click", "10128"},
      {"Tapjoy_Click", "10129"},
  };
  return events;
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

class EventTable : public SdkFixture {
 protected:
  EventConfig& config() { return Get<EventConfig>(); }
};

TEST_F(EventTable, EveryEventTheGameRecordsHasItsNumber) {
  for (const auto& [name, number] : GameEvents()) {
    const std::string* found = config().Find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(*found, number) << name;
  }
}

TEST_F(EventTable, TheTableHoldsNoNameBeyondTheGamesEvents) {
  std::set<std::string> known;
  for (const auto& event : GameEvents()) known.insert(event.first);
  for (const auto& [key, value] : config().eventDict) {
    if (key.empty() || IsNumber(key)) continue;
    EXPECT_TRUE(known.count(key)) << key;
  }
  EXPECT_EQ(known.size(), 125u);
}

TEST_F(EventTable, TheLaterOfTheTwiceNamedEntriesCounts) {
  ASSERT_NE(config().Find("Check_Window_Show"), nullptr);
  EXPECT_EQ(*config().Find("Check_Window_Show"), "10038");
  ASSERT_NE(config().Find(""), nullptr);
  EXPECT_EQ(*config().Find(""), "");
}

TEST_F(EventTable, GameEventNumbersNameTheirGame) {
  struct Range {
    int first, last;
    const char* game;
  };
  const Range ranges[] = {{10019, 10030, "0"}, {10031, 10036, "1"}, {10041, 10043, "2"}, {10044, 10052, "3"}};
  size_t indexed = 0;
  for (const auto& r : ranges) {
    for (int n = r.first; n <= r.last; ++n) {
      const std::string* game = config().Find(std::to_string(n));
      ASSERT_NE(game, nullptr) << n;
      EXPECT_EQ(*game, r.game) << n;
      ++indexed;
    }
  }
  size_t numberKeys = 0;
  for (const auto& entry : config().eventDict) numberKeys += IsNumber(entry.first);
  EXPECT_EQ(numberKeys, indexed);
  for (const char* outside : {"10018", "10037", "10040", "10053", "10097", "404"}) {
    EXPECT_EQ(config().Find(outside), nullptr) << outside;
  }
}

// ---- Track ----

class Tracking : public SdkFixture {
 protected:
  Tracking() {
    auto& versions = Get<StrategyVersions>().versionList;
    versions = {"scratch-v", "wheel-v", "box-v", "slot-v"};
  }
  EventTracker& tracker() { return Get<EventTracker>(); }
  NativeArgs LastEvent() const { return sdk->LastArgs(native_method::TRACK_EVENT); }
};

TEST_F(Tracking, AGameEventCarriesThatGamesStrategyVersion) {
  struct Case {
    const char* name;
    const char* number;
    const char* version;
  };
  const Case cases[] = {
      {"Play_card", "10019", "scratch-v"},
      {"Unlock_video_Guide", "10030", "scratch-v"},
      {"spin_click", "10031", "wheel-v"},
      {"spin_wheel_suc", "10033", "wheel-v"},
      {"spin_wheel_lock", "10036", "wheel-v"},
      {"check_click", "10037", ""},
      {"box_click", "10041", "box-v"},
      {"box_settlement", "10043", "box-v"},
      {"Slot_Click", "10044", "slot-v"},
      {"Slot_Couponuse_Click_CD", "10052", "slot-v"},
      {"Slot_Coins_Suc", "10097", ""},
      {"Settings", "10013", ""},
      {"show_cpactive", "404", ""},
      {"Check_Window_Show", "10038", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tracker().Track(c.name, "v1");
    EXPECT_EQ(LastEvent(), Texts({c.name, c.number, "v1", c.version, ""}));
  }
}

TEST_F(Tracking, TheWheelsFallbackStrategyVersionGoesOutAsLocation) {
  Get<ConfigNetworkManager>().HandleData({StrategyItem{"turntable_cash", "v3", {{"something_else", "{}"}}}});
  tracker().Track("spin_wheel_suc");
  EXPECT_EQ(LastEvent(), Texts({"spin_wheel_suc", "10033", "", "location", ""}));
}

TEST_F(Tracking, ExtrasGoOutAsAJsonObjectInInsertionOrder) {
  struct Case {
    const char* what;
    std::optional<TrackExtras> extras;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"none", std::nullopt, ""},
      {"one key", TrackExtras{{"Card_id", "c-17"}}, R"({"Card_id":"c-17"})"},
      {"order kept", TrackExtras{{"z", "1"}, {"a", "2"}, {"m", "3"}}, R"({"z":"1","a":"2","m":"3"})"},
      {"escaped", TrackExtras{{"error", "say \"hi\"\n"}}, R"({"error":"say \"hi\"\n"})"},
      {"empty map", TrackExtras{}, "{}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tracker().Track("Play_card", "", c.extras);
    EXPECT_EQ(LastEvent(), Texts({"Play_card", "10019", "", "scratch-v", c.text}));
  }
}

TEST_F(Tracking, TheDirectFormSendsWhatItIsGiven) {
  tracker().Track("get_new_strategy", "401", "0", "", TrackExtras{{"strategy_error", "timeout"}});
  EXPECT_EQ(LastEvent(), Texts({"get_new_strategy", "401", "0", "", R"({"strategy_error":"timeout"})"}));
  tracker().Track("parsing_strategy", "402", "0", "v9", std::nullopt);
  EXPECT_EQ(LastEvent(), Texts({"parsing_strategy", "402", "0", "v9", ""}));
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(Tracking, ANameOutsideTheTableIsAnErrorAndSendsNothing) {
  for (const char* name : {"Play_Card", "spin_wheel_succ", "get_new_strategy", "fail_execute"}) {
    SCOPED_TRACE(name);
    const size_t errors = t.errors.size();
    tracker().Track(name);
    EXPECT_EQ(sdk->CountOf(native_method::TRACK_EVENT), 0u);
    ASSERT_EQ(t.errors.size(), errors + 1);
    EXPECT_NE(t.errors.back().find(name), std::string::npos);
  }
}

class DesktopTracking : public DesktopFixture {};

TEST_F(DesktopTracking, NothingIsSentButUnknownNamesAreStillReported) {
  Get<EventTracker>().Track("Play_card");
  EXPECT_TRUE(t.errors.empty());
  Get<EventTracker>().Track("No_such_event");
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_NE(t.errors[0].find("No_such_event"), std::string::npos);
}

}  // namespace
}  // namespace glorvin
