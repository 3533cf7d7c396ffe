#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ImpMgr.h"
#include "sdk/MoneyUtils.h"
#include "sdk/SampleDocuments.h"
#include "sdk/ScratchUtils.h"
#include "sdk/SdkFixture.h"
#include "sdk/TaskMgr.h"
#include "sdk/UserMgr.h"
#include "sdk/bridge/NativeMethods.h"
#include "sdk/bridge/SdkRecords.h"
#include "support/AssetChecks.h"
#include "wire/Json.h"
#include "wire/Record.h"

namespace glorvin {
namespace {

using test::DesktopFixture;
using test::SdkFixture;
using test::Texts;

// ---- with the SDK: requests and their answers ----

class ServiceRequests : public SdkFixture {};

TEST_F(ServiceRequests, EachRequestCallsItsNativeMethodAndItsAnswerComesBack) {
  std::vector<std::string> heard;
  auto text = [&](const char* tag) {
    return [&heard, tag](const std::string& s) { heard.push_back(tag + (" " + s)); };
  };
  auto coins = [&](const char* tag) {
    return [&heard, tag](int32_t a, int32_t r) {
      heard.push_back(tag + (" " + std::to_string(a) + "/" + std::to_string(r)));
    };
  };
  struct Case {
    const char* what;
    std::function<void()> request;
    const char* method;
    NativeArgs args;
    const char* message;
    const char* answer;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"channel",
       [&] { Get<UserMgr>().GetChannel(text("channel")); },
       native_method::GET_CHANNEL,
       {},
       "ChannelInfo",
       "google",
       "channel google"},
      {"login info",
       [&] { Get<UserMgr>().GetLoginInfo(text("info")); },
       native_method::GET_LOGIN_INFO,
       {},
       "LoginInfo",
       R"({"a":1})",
       R"(info {"a":1})"},
      {"strategy", [&] { Get<UserMgr>().LoadMStrategy("11,12", text("ms ok"), text("ms fail")); },
       native_method::LOAD_MS, Texts({"11,12"}), "MSSuccess", "{doc}", "ms ok {doc}"},
      {"strategy with extra data",
       [&] { Get<UserMgr>().LoadMStrategy("11,12", R"({"gaid":"g"})", text("ms ok"), text("ms fail")); },
       native_method::LOAD_MS, Texts({"11,12", R"({"gaid":"g"})"}), "MSFailure", "timeout", "ms fail timeout"},
      {"login listener",
       [&] { Get<UserMgr>().SetLoginListener(nullptr, text("login fail")); },
       native_method::SET_LOGIN_LISTENER,
       {},
       "LoginFailure",
       "401",
       "login fail 401"},
      {"rate",
       [&] {
         Get<UserMgr>().SetRateCallback([&](const std::string& s, const std::string& c, float r) {
           heard.push_back("rate " + s + c + std::to_string(static_cast<int>(r * 100)));
         });
       },
       native_method::SET_RATE_CALLBACK,
       {},
       "RateSuccess",
       R"({"symbol":"R$","currency":"BRL","rate":5.25})",
       "rate R$BRL525"},
      {"target",
       [&] { Get<UserMgr>().IsAbTestTargetUser([&](bool t) { heard.push_back(t ? "target" : "not target"); }); },
       native_method::AB_TEST_TARGET_USER,
       {},
       "TargetSuccess",
       "1",
       "target"},
      {"reward track", [&] { Get<MoneyUtils>().RewardTrack(250, "coin", text("tracked")); },
       native_method::REWARD_TRACK, NativeArgs{int32_t{250}, std::string("coin")}, "RewardTrackSuccess", "1250",
       "tracked 1250"},
      {"balance",
       [&] { Get<MoneyUtils>().CheckBalance(text("balance")); },
       native_method::CHECK_BALANCE,
       {},
       "CheckBalanceSuccess",
       "99",
       "balance 99"},
      {"withdraw",
       [&] { Get<MoneyUtils>().Withdraw(text("withdrawn")); },
       native_method::WITHDRAW,
       {},
       "WithdrawSuccess",
       "ok",
       "withdrawn ok"},
      {"turntable", [&] { Get<TaskMgr>().PlayTurntable("335", coins("turn")); }, native_method::PLAY_TURNTABLE,
       Texts({"335"}), "TurntableCallback", R"({"amountCoins":5,"rewardCoins":1})", "turn 5/1"},
      {"sign in",
       [&] { Get<TaskMgr>().PlaySignIn(coins("sign")); },
       native_method::PLAY_SIGN_IN,
       {},
       "SigInCallback",
       R"({"amountCoins":6,"rewardCoins":2})",
       "sign 6/2"},
      {"timer",
       [&] {
         Get<TaskMgr>().StartTimerReward([&](bool c, bool t, int64_t d) {
           heard.push_back("timer " + std::to_string(c) + std::to_string(t) + " " + std::to_string(d));
         });
       },
       native_method::START_TIMER_REWARD,
       {},
       "StartTimerRewardCallback",
       R"({"isTrack":true,"countDown":60})",
       "timer 01 60"},
      {"track timer",
       [&] { Get<TaskMgr>().TrackTimerReward(coins("timer track")); },
       native_method::TRACK_TIMER_REWARD,
       {},
       "TrackTimerRewardCallback",
       R"({"amountCoins":7,"rewardCoins":3})",
       "timer track 7/3"},
      {"random",
       [&] {
         Get<TaskMgr>().StartRandomReward(
             [&](const auto& m) { heard.push_back("random " + std::to_string(m.size())); });
       },
       native_method::START_RANDOM_REWARD,
       {},
       "StartRandomRewardCallback",
       R"({"a":"1"})",
       "random 0"},
      {"track random", [&] { Get<TaskMgr>().TrackRandomReward("coin-9", coins("random track")); },
       native_method::TRACK_RANDOM_REWARD, Texts({"coin-9"}), "TrackRandomRewardSuccess",
       R"({"amountCoins":8,"rewardCoins":4})", "random track 8/4"},
      {"business data", [&] { Get<ImpMgr>().loadBusinessData("361", text("business"), nullptr); },
       native_method::LOAD_BUSINESS_DATA, Texts({"361"}), "BusinessDataCallback", R"({"group_id":1})",
       R"(business {"group_id":1})"},
      {"track turntable failure",
       [&] { Get<ImpMgr>().TrackTurntable(nullptr, text("turn failed")); },
       native_method::TRACK_TURNTABLE,
       {},
       "TrackTurntableFailure",
       "no plays",
       "turn failed no plays"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sdk->calls.clear();
    heard.clear();
    c.request();
    ASSERT_EQ(sdk->calls.size(), 1u);
    EXPECT_EQ(sdk->calls[0].method, c.method);
    EXPECT_EQ(sdk->calls[0].args, c.args);
    EXPECT_TRUE(heard.empty());
    sdk->Send(c.message, c.answer);
    Frame();
    EXPECT_EQ(heard, std::vector<std::string>{c.expected});
  }
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(ServiceRequests, ScratchAndConfigurationRequestsGoToTheSdk) {
  struct Case {
    std::function<void()> request;
    const char* method;
    NativeArgs args;
  };
  const std::vector<Case> cases = {
      {[&] { Get<ScratchUtils>().LoadScratchData(nullptr, nullptr); }, native_method::LOAD_SCRATCH_DATA, {}},
      {[&] { Get<ScratchUtils>().UnLockScratchData("c1", nullptr, nullptr); }, native_method::UN_LOCK_SCRATCH_DATA,
       Texts({"c1"})},
      {[&] { Get<ScratchUtils>().ScratchTrack("c2", nullptr, nullptr); }, native_method::SCRATCH_TRACK, Texts({"c2"})},
      {[&] { Get<ScratchUtils>().ScratchDoubleTrack("c3", nullptr, nullptr); }, native_method::SCRATCH_DOUBLE_TRACK,
       Texts({"c3"})},
      {[&] { Get<ImpMgr>().TurntableConfig(nullptr, nullptr); }, native_method::GET_TURNTABLE_CONFIG, {}},
      {[&] { Get<ImpMgr>().SignInConfig(nullptr, nullptr); }, native_method::GET_SIGN_IN_CONFIG, {}},
      {[&] { Get<ImpMgr>().TrackSignIn(nullptr, nullptr); }, native_method::TRACK_SIGN_IN, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    sdk->calls.clear();
    c.request();
    ASSERT_EQ(sdk->calls.size(), 1u);
    EXPECT_EQ(sdk->calls[0].method, c.method);
    EXPECT_EQ(sdk->calls[0].args, c.args);
  }
}

TEST_F(ServiceRequests, AnUnlockAnswerReachesTheUnlockRequesterNotTheLoader) {
  std::vector<std::string> heard;
  Get<ScratchUtils>().LoadScratchData(
      [&](int32_t, int32_t, int32_t, int32_t, int32_t, const ScratchCardDate&) { heard.push_back("load"); },
      [&] { heard.push_back("load failed"); });
  Get<ScratchUtils>().UnLockScratchData(
      "c1",
      [&](int32_t, int32_t, int32_t, int32_t, int32_t, const ScratchCardDate& card) {
        heard.push_back("unlock " + card.cardId);
      },
      [&] { heard.push_back("unlock failed"); });
  sdk->Send("UnLockScratchSuccess", R"({"card":[{"cardId":"c1"}]})");
  sdk->Send("UnLockScratchFailure");
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"unlock c1", "unlock failed"}));
}

TEST_F(ServiceRequests, TheMotivatedUserFlagComesFromTheSdk) {
  EXPECT_FALSE(Get<UserMgr>().IsMovivateUser());
  sdk->boolResults[native_method::IS_M_USER] = true;
  EXPECT_TRUE(Get<UserMgr>().IsMovivateUser());
}

// ---- without the SDK ----

class DesktopServices : public DesktopFixture {};

TEST_F(DesktopServices, UserMoneyAndTaskRequestsGetNoAnswer) {
  int answers = 0;
  auto any = [&](const std::string&) { ++answers; };
  auto coins = [&](int32_t, int32_t) { ++answers; };
  Get<UserMgr>().GetChannel(any);
  Get<UserMgr>().GetLoginInfo(any);
  Get<UserMgr>().LoadMStrategy("1", "{}", any, any);
  Get<UserMgr>().SetLoginListener([&](const std::string&, const std::string&) { ++answers; }, any);
  Get<UserMgr>().IsAbTestTargetUser([&](bool) { ++answers; });
  Get<MoneyUtils>().RewardTrack(1, "coin", any);
  Get<MoneyUtils>().Withdraw(any);
  Get<TaskMgr>().PlayTurntable("335", coins);
  Get<TaskMgr>().TrackRandomReward("c", coins);
  t.Run(1.0);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(Get<UserMgr>().IsMovivateUser());
}

TEST_F(DesktopServices, ScratchRequestsAnswerAtOnceWithTheSampleCards) {
  struct Seen {
    std::vector<int32_t> numbers;
    ScratchCardDate card;
  };
  std::vector<Seen> seen;
  auto success = [&](int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, const ScratchCardDate& card) {
    seen.push_back({{a, b, c, d, e}, card});
  };
  Get<ScratchUtils>().LoadScratchData(success, nullptr);
  Get<ScratchUtils>().UnLockScratchData("any", success, nullptr);
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& s : seen) {
    EXPECT_EQ(s.numbers, (std::vector<int32_t>{27, 27, 3, 3, 0}));
    EXPECT_EQ(s.card.cardAmount, 8000);
    EXPECT_EQ(s.card.subAmount, 100);
    EXPECT_TRUE(s.card.isHit);
    EXPECT_FALSE(s.card.isExtra);
    EXPECT_EQ(s.card.title, "3");
    EXPECT_EQ(s.card.cardId.size(), 32u);
    EXPECT_EQ(s.card.cardId.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
  EXPECT_TRUE(seen[0].card.isLock);
  EXPECT_FALSE(seen[1].card.isLock);
}

TEST_F(DesktopServices, ScratchTracksAnswerWithTheScratchedAndTheNextCard) {
  for (bool doubled : {false, true}) {
    SCOPED_TRACE(doubled);
    std::vector<int32_t> numbers;
    std::optional<ScratchCardDate> current, next;
    auto success = [&](int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g,
                       const ScratchCardDate& cur, const ScratchCardDate& nxt) {
      numbers = {a, b, c, d, e, f, g};
      current = cur;
      next = nxt;
    };
    if (doubled) {
      Get<ScratchUtils>().ScratchDoubleTrack("id", success, nullptr);
    } else {
      Get<ScratchUtils>().ScratchTrack("id", success, nullptr);
    }
    ASSERT_TRUE(current && next);
    EXPECT_EQ(numbers, (std::vector<int32_t>{27, 26, 3, 3, 8100, 499203823, 0}));
    EXPECT_FALSE(current->isLock);
    EXPECT_EQ(current->cardAmount, 8000);
    EXPECT_EQ(next->cardAmount, 9000);
    EXPECT_EQ(next->subAmount, 4000);
    EXPECT_FALSE(next->isHit);
    EXPECT_TRUE(next->isLock);
    EXPECT_EQ(next->title, "");
  }
}

TEST_F(DesktopServices, TheWheelConfigurationAndItsTrackAnswerWithTheSamples) {
  std::optional<TurntableConfig> config;
  std::optional<TrackTurntable> track;
  Get<ImpMgr>().TurntableConfig([&](const TurntableConfig& c) { config = c; }, nullptr);
  Get<ImpMgr>().TrackTurntable([&](const TrackTurntable& t) { track = t; }, nullptr);
  ASSERT_TRUE(config && track);
  EXPECT_EQ(config->usedNum, 5);
  const std::vector<std::pair<int32_t, double>> columns = {{200, 20.0}, {300, 30.0}, {500, 10.0}, {100, 28.0},
                                                           {800, 5.0},  {1000, 1.5}, {2000, 0.5}, {600, 5.0}};
  ASSERT_EQ(config->mConfigs.size(), columns.size());
  double chances = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(config->mConfigs[i].awardMax, columns[i].first) << i;
    EXPECT_DOUBLE_EQ(config->mConfigs[i].chance, columns[i].second) << i;
    const std::string& id = config->mConfigs[i].columnId;
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id[14], '4');
    chances += config->mConfigs[i].chance;
  }
  EXPECT_DOUBLE_EQ(chances, 100.0);
  EXPECT_EQ(track->columnId, config->mConfigs[0].columnId);
  EXPECT_EQ(track->amountCoins, 815315);
  EXPECT_EQ(track->rewardCoins, 200);
}

TEST_F(DesktopServices, TheSignInConfigurationAndItsTrackAnswerWithTheSamples) {
  std::optional<SignInConfig> config;
  std::optional<TrackCallbackData> track;
  Get<ImpMgr>().SignInConfig([&](const SignInConfig& c) { config = c; }, nullptr);
  Get<ImpMgr>().TrackSignIn([&](const TrackCallbackData& d) { track = d; }, nullptr);
  ASSERT_TRUE(config && track);
  EXPECT_EQ(config->currentDay, 3);
  EXPECT_FALSE(config->signToday);
  ASSERT_EQ(config->configs.size(), 7u);
  for (int32_t day = 1; day <= 7; ++day) {
    const auto& entry = config->configs[static_cast<size_t>(day - 1)];
    EXPECT_EQ(entry.days, day);
    EXPECT_EQ(entry.amount, 100 * day);
    EXPECT_EQ(entry.sign, day <= 2) << day;
    EXPECT_EQ(entry.today, day == 3) << day;
  }
  EXPECT_EQ(track->amountCoins, 815315);
  EXPECT_EQ(track->rewardCoins, 200);
}

// What a sample names that its record does not read ("?" when it does not read at all).
template <class T>
std::vector<std::string> UnreadMembers(const std::string& text) {
  const std::optional<Json> json = ParseJson(text);
  Result<T> record = ParseRecord<T>(text);
  if (!json || !record) return {"?"};
  return test::UnknownMembers(*json, ToJson(*record));
}

TEST(SampleDocumentsTest, AreTheShippedFileAndEachReadsWholeAsItsRecord) {
  const std::string shipped = test::ReadSourceFile("assets/sdk/samples.json");
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(sample_documents::DocumentsText(), shipped) << "rebuild after changing assets/sdk/samples.json";
  namespace samples = sample_documents;
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"LoadScratch", UnreadMembers<ScratchData>(samples::LoadScratch())},
      {"UnLockScratch", UnreadMembers<ScratchData>(samples::UnLockScratch())},
      {"ScratchTrack", UnreadMembers<ScratchData>(samples::ScratchTrack())},
      {"TurntableConfig", UnreadMembers<TurntableConfig>(samples::TurntableConfig())},
      {"TrackTurntable", UnreadMembers<TrackTurntable>(samples::TrackTurntable())},
      {"SignInConfig", UnreadMembers<SignInConfig>(samples::SignInConfig())},
      {"TrackSignIn", UnreadMembers<TrackCallbackData>(samples::TrackSignIn())},
  };
  for (const auto& [name, unread] : cases) EXPECT_EQ(unread, std::vector<std::string>{}) << name;
}

TEST_F(DesktopServices, BusinessDataAnswersWithTheSampleTextUnparsed) {
  std::string text;
  bool failed = false;
  Get<ImpMgr>().loadBusinessData(
      "361", [&](const std::string& json) { text = json; }, [&] { failed = true; });
  EXPECT_FALSE(failed);
  EXPECT_EQ(text.rfind(R"({"group_id":11185,"plan_id":12121,"configs":[{"config_id":13175,"on_off":"1","med_id":")", 0),
            0u);
  const auto json = ParseJson(text);
  ASSERT_TRUE(json);
  const auto& entry = (*json)["configs"][0];
  const std::string medId = entry["med_id"].get<std::string>();
  EXPECT_EQ(medId.size(), 32u);
  EXPECT_EQ(medId.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(entry["fst_time"], "1");
  EXPECT_EQ(entry["inter_num"], "1");
  EXPECT_EQ(entry["inter_time"], "1");
}

}  // namespace
}  // namespace glorvin
