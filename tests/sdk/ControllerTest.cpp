#include "sdk/bridge/Controller.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sdk/SdkFixture.h"

namespace glorvin {
namespace {

using test::SdkFixture;

class ControllerMessages : public SdkFixture {
 protected:
  size_t ErrorsContaining(const std::string& part) const {
    size_t n = 0;
    for (const auto& e : t.errors) n += e.find(part) != std::string::npos;
    return n;
  }
};

using TextSlot = std::function<void(const std::string&)> Controller::*;

struct TextRoute {
  const char* message;
  TextSlot slot;
  const char* slotName;
};

// Every message whose one text goes to its slot unchanged.
const std::vector<TextRoute>& TextRoutes() {
  static const std::vector<TextRoute> routes = {
      {"InterstitialShow", &Controller::insDidShow, "insDidShow"},
      {"InterstitialFail", &Controller::insDidFail, "insDidFail"},
      {"InterstitialHide", &Controller::insDidHide, "insDidHide"},
      {"RewardVideoPreloadSuccess", &Controller::videoDidReceive, "videoDidReceive"},
      {"RewardVideoShow", &Controller::videoDidShow, "videoDidShow"},
      {"RewardVideoFail", &Controller::videoDidFail, "videoDidFail"},
      {"RewardVideoHide", &Controller::videoDidHide, "videoDidHide"},
      {"RewardVideoReward", &Controller::videoDidReward, "videoDidReward"},
      {"NativeShow", &Controller::nativeDidShow, "nativeDidShow"},
      {"NativeShowFailure", &Controller::nativeDidFail, "nativeDidFail"},
      {"BannerShow", &Controller::bannerDidShow, "bannerDidShow"},
      {"BannerShowFailure", &Controller::bannerDidFail, "bannerDidFail"},
      {"OfferWallShow", &Controller::offerWallDidShow, "offerWallDidShow"},
      {"OfferWallShowFail", &Controller::offerWallDidFail, "offerWallDidFail"},
      {"OfferWallHide", &Controller::offerWallDidHide, "offerWallDidHide"},
      {"App", &Controller::didAppStatus, "didAppStatus"},
      {"RewardTrackSuccess", &Controller::rewardTrackSuccess, "rewardTrackSuccess"},
      {"RewardTrackFailure", &Controller::rewardTrackFailure, "rewardTrackFailure"},
      {"CheckBalanceSuccess", &Controller::checkBalanceSuccess, "checkBalanceSuccess"},
      {"CheckBalanceFailure", &Controller::checkBalanceFailure, "checkBalanceFailure"},
      {"WithdrawSuccess", &Controller::withdrawSuccess, "withdrawSuccess"},
      {"LoginFailure", &Controller::loginFailure, "loginFailure"},
      {"LoginInfo", &Controller::loginInfo, "loginInfo"},
      {"ChannelInfo", &Controller::channelInfo, "channelInfo"},
      {"MSSuccess", &Controller::mStrategySuccess, "mStrategySuccess"},
      {"MSFailure", &Controller::mStrategyFailure, "mStrategyFailure"},
      {"TrackTurntableFailure", &Controller::trackTurntableFailure, "trackTurntableFailure"},
      {"BusinessDataCallback", &Controller::businessDataSuccess, "businessDataSuccess"},
  };
  return routes;
}

// ---- delivery through the frame loop ----

TEST_F(ControllerMessages, AnAnswerWaitsForTheSdkStageOfTheNextFrame) {
  std::vector<std::string> rewarded;
  controller().videoDidReward = [&](const std::string& p) { rewarded.push_back(p); };
  sdk->Send("RewardVideoReward", "slot_video");
  EXPECT_TRUE(rewarded.empty());
  Frame();
  EXPECT_EQ(rewarded, std::vector<std::string>{"slot_video"});
  Frame();
  EXPECT_EQ(rewarded.size(), 1u);
}

TEST_F(ControllerMessages, EachTextMessageReachesItsOwnSlotAndNoOther) {
  std::map<std::string, std::vector<std::string>> heard;
  for (const auto& route : TextRoutes()) {
    controller().*route.slot = [&heard, name = std::string(route.slotName)](const std::string& text) {
      heard[name].push_back(text);
    };
  }
  for (const auto& route : TextRoutes()) {
    SCOPED_TRACE(route.message);
    heard.clear();
    const std::string argument = std::string("arg of ") + route.message;
    sdk->Send(route.message, argument);
    Frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.begin()->first, route.slotName);
    EXPECT_EQ(heard.begin()->second, std::vector<std::string>{argument});
  }
}

TEST_F(ControllerMessages, AnswersForEmptySlotsAreDroppedQuietly) {
  for (const auto& route : TextRoutes()) sdk->Send(route.message, "x");
  for (const char* json :
       {"LoadScratchSuccess", "ScratchTrackSuccess", "LoginSuccess", "RateSuccess", "TurntableConfig", "SignInConfig",
        "TrackSignInSuccess", "TurntableCallback", "StartTimerRewardCallback"}) {
    sdk->Send(json, "{not json");
  }
  for (const char* none : {"LoadScratchFailure", "TrackSignInFailure", "TargetSuccess", "StartRandomRewardCallback"}) {
    sdk->Send(none);
  }
  Frame();
  EXPECT_TRUE(t.errors.empty()) << t.errors.front();
}

TEST_F(ControllerMessages, AMessageWithoutAnOperationIsDroppedWithADebugLine) {
  bool called = false;
  controller().videoDidReward = [&](const std::string&) { called = true; };
  sdk->Send("RewardVideoRewarded", "slot_video");
  Frame();
  EXPECT_FALSE(called);
  EXPECT_TRUE(t.errors.empty());
  ASSERT_FALSE(t.debugLines.empty());
  EXPECT_NE(t.debugLines.back().find("RewardVideoRewarded"), std::string::npos);
}

TEST_F(ControllerMessages, EveryMessageTheSdkSendsHasAnOperation) {
  const char* messages[] = {"InterstitialShow",
                            "InterstitialFail",
                            "InterstitialHide",
                            "RewardVideoPreloadSuccess",
                            "RewardVideoShow",
                            "RewardVideoFail",
                            "RewardVideoHide",
                            "RewardVideoReward",
                            "NativeShow",
                            "NativeShowFailure",
                            "BannerShow",
                            "BannerShowFailure",
                            "OfferWallShow",
                            "OfferWallShowFail",
                            "OfferWallHide",
                            "App",
                            "RewardTrackSuccess",
                            "RewardTrackFailure",
                            "CheckBalanceSuccess",
                            "CheckBalanceFailure",
                            "WithdrawSuccess",
                            "LoadScratchSuccess",
                            "UnLockScratchSuccess",
                            "ScratchTrackSuccess",
                            "ScratchDoubleTrackSuccess",
                            "LoadScratchFailure",
                            "UnLockScratchFailure",
                            "ScratchTrackFailure",
                            "ScratchDoubleTrackFailure",
                            "LoginSuccess",
                            "LoginFailure",
                            "RateSuccess",
                            "TargetSuccess",
                            "LoginInfo",
                            "ChannelInfo",
                            "TurntableCallback",
                            "SigInCallback",
                            "TrackTimerRewardCallback",
                            "TrackRandomRewardSuccess",
                            "StartTimerRewardCallback",
                            "StartRandomRewardCallback",
                            "MSSuccess",
                            "MSFailure",
                            "TurntableConfig",
                            "TrackTurntableSuccess",
                            "TrackTurntableFailure",
                            "SignInConfig",
                            "TrackSignInSuccess",
                            "TrackSignInFailure",
                            "BusinessDataCallback"};
  for (const char* name : messages) EXPECT_TRUE(controller().Deliver({name, ""})) << name;
  EXPECT_FALSE(controller().Deliver({"rewardVideoReward", ""}));
}

TEST_F(ControllerMessages, ASlotKeepsItsCallbackAfterBeingCalled) {
  int calls = 0;
  controller().insDidHide = [&](const std::string&) { ++calls; };
  sdk->Send("InterstitialHide", "a");
  Frame();
  sdk->Send("InterstitialHide", "b");
  Frame();
  EXPECT_EQ(calls, 2);
}

TEST_F(ControllerMessages, ACallbackMayReplaceItsOwnSlotWhileRunning) {
  std::vector<std::string> order;
  // Its captures outlive the small-object buffer, so a replaced slot frees them.
  controller().videoDidHide = [&, tag = std::string(40, 'x')](const std::string& p) {
    order.push_back("first " + p);
    controller().videoDidHide = [&](const std::string& q) { order.push_back("second " + q); };
    order.push_back("first still running " + std::to_string(tag.size()));
  };
  sdk->Send("RewardVideoHide", "a");
  sdk->Send("RewardVideoHide", "b");
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"first a", "first still running 40", "second b"}));
}

TEST_F(ControllerMessages, AFailingCallbackIsLoggedAndTheNextAnswerStillArrives) {
  controller().insDidFail = [](const std::string&) { throw std::runtime_error("callback broke"); };
  std::string hidden;
  controller().insDidHide = [&](const std::string& p) { hidden = p; };
  sdk->Send("InterstitialFail", "slot_ins");
  sdk->Send("InterstitialHide", "slot_ins");
  Frame();
  EXPECT_EQ(hidden, "slot_ins");
  EXPECT_EQ(ErrorsContaining("callback broke"), 1u);
  EXPECT_EQ(ErrorsContaining("InterstitialFail"), 1u);
}

TEST_F(ControllerMessages, AnAnswerSentFromInsideACallbackWaitsForTheNextFrame) {
  int shows = 0;
  controller().nativeDidShow = [&](const std::string&) {
    ++shows;
    if (shows == 1) sdk->Send("NativeShow", "again");
  };
  sdk->Send("NativeShow", "unit");
  Frame();
  EXPECT_EQ(shows, 1);
  Frame();
  EXPECT_EQ(shows, 2);
}

TEST_F(ControllerMessages, AnswersPostedFromANativeThreadArriveInOrderOnTheFrame) {
  std::vector<std::string> heard;
  controller().channelInfo = [&](const std::string& c) { heard.push_back(c); };
  std::thread native([this] {
    for (int i = 0; i < 200; ++i) sdk->Send("ChannelInfo", std::to_string(i));
  });
  native.join();
  EXPECT_TRUE(heard.empty());
  Frame();
  ASSERT_EQ(heard.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(heard[static_cast<size_t>(i)], std::to_string(i));
}

// ---- answers carrying a value ----

TEST_F(ControllerMessages, TargetSuccessIsTrueExactlyForTheTextOne) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {{"1", true}, {"true", false}, {"0", false}, {"", false}, {" 1", false}, {"11", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<bool> got;
    controller().targetSuccess = [&](bool isTarget) { got.push_back(isTarget); };
    sdk->Send("TargetSuccess", c.text);
    Frame();
    EXPECT_EQ(got, std::vector<bool>{c.expected});
  }
}

TEST_F(ControllerMessages, EmptyConfigurationAnswersGoToTheFailureSlots) {
  int successes = 0;
  std::vector<std::string> failures;
  auto& c = controller();
  c.turntableConfigSuccess = [&](const TurntableConfig&) { ++successes; };
  c.turntableConfigFailure = [&] { failures.push_back("turntableConfig"); };
  c.trackTurntableSuccess = [&](const TrackTurntable&) { ++successes; };
  c.trackTurntableFailure = [&](const std::string& e) { failures.push_back("trackTurntable:" + e); };
  c.signInConfigSuccess = [&](const SignInConfig&) { ++successes; };
  c.signInConfigFailure = [&] { failures.push_back("signInConfig"); };
  c.trackSignInSuccess = [&](const TrackCallbackData&) { ++successes; };
  c.trackSignInFailure = [&] { failures.push_back("trackSignIn"); };
  c.businessDataSuccess = [&](const std::string&) { ++successes; };
  c.businessDataFailure = [&] { failures.push_back("businessData"); };
  for (const char* m :
       {"TurntableConfig", "TrackTurntableSuccess", "SignInConfig", "TrackSignInSuccess", "BusinessDataCallback"}) {
    sdk->Send(m, "");
  }
  Frame();
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(failures, (std::vector<std::string>{"turntableConfig", "trackTurntable:", "signInConfig", "trackSignIn",
                                                "businessData"}));
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(ControllerMessages, ATurntableConfigurationIsParsedIntoTheSuccessCallback) {
  std::optional<TurntableConfig> got;
  bool failed = false;
  controller().turntableConfigSuccess = [&](const TurntableConfig& config) { got = config; };
  controller().turntableConfigFailure = [&] { failed = true; };
  sdk->Send("TurntableConfig",
            R"({"usedNum":"4","mConfigs":[{"columnId":"a","awardMax":200,"chance":20.5},{"columnId":"b"}]})");
  Frame();
  ASSERT_TRUE(got);
  EXPECT_FALSE(failed);
  EXPECT_EQ(got->usedNum, 4);
  ASSERT_EQ(got->mConfigs.size(), 2u);
  EXPECT_EQ(got->mConfigs[0].columnId, "a");
  EXPECT_EQ(got->mConfigs[0].awardMax, 200);
  EXPECT_DOUBLE_EQ(got->mConfigs[0].chance, 20.5);
  EXPECT_EQ(got->mConfigs[1].awardMax, 0);
  EXPECT_DOUBLE_EQ(got->mConfigs[1].chance, 0);
}

TEST_F(ControllerMessages, RecordAnswersAreParsedIntoTheirCallbacks) {
  auto& c = controller();
  std::vector<std::string> got;
  c.loginSuccess = [&](const std::string& id, const std::string& token) { got.push_back("login " + id + " " + token); };
  c.rateSuccess = [&](const std::string& s, const std::string& cur, float rate) {
    got.push_back("rate " + s + " " + cur + " " + std::to_string(rate));
  };
  c.startTimerRewardCallback = [&](bool can, bool track, int64_t countDown) {
    got.push_back("timer " + std::to_string(can) + std::to_string(track) + " " + std::to_string(countDown));
  };
  c.signInConfigSuccess = [&](const SignInConfig& s) {
    got.push_back("sign " + std::to_string(s.currentDay) + " " + std::to_string(s.configs.size()) + " " +
                  std::to_string(s.configs.at(1).amount) + std::to_string(s.configs.at(1).today));
  };
  c.trackTurntableSuccess = [&](const TrackTurntable& d) {
    got.push_back("turn " + d.columnId + " " + std::to_string(d.amountCoins) + " " + std::to_string(d.rewardCoins));
  };
  c.trackSignInSuccess = [&](const TrackCallbackData& d) {
    got.push_back("signed " + std::to_string(d.amountCoins) + " " + std::to_string(d.rewardCoins));
  };
  sdk->Send("LoginSuccess", R"({"userId":"u1","token":"t1"})");
  sdk->Send("RateSuccess", R"({"symbol":"$","currency":"USD","rate":1.5})");
  sdk->Send("StartTimerRewardCallback", R"({"isCanReceive":true,"countDown":5000000000})");
  sdk->Send("SignInConfig", R"({"currentDay":2,"configs":[{"days":1},{"days":2,"amount":200,"today":true}]})");
  sdk->Send("TrackTurntableSuccess", R"({"columnId":"c","amountCoins":10,"rewardCoins":"3"})");
  sdk->Send("TrackSignInSuccess", R"({"amountCoins":7})");
  Frame();
  EXPECT_EQ(got, (std::vector<std::string>{"login u1 t1", "rate $ USD 1.500000", "timer 10 5000000000", "sign 2 2 2001",
                                           "turn c 10 3", "signed 7 0"}));
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(ControllerMessages, EachCoinAnswerGoesToItsOwnSlot) {
  using CoinSlot = std::function<void(int32_t, int32_t)> Controller::*;
  struct Case {
    const char* message;
    CoinSlot slot;
  };
  const Case cases[] = {{"TurntableCallback", &Controller::turntableCallback},
                        {"SigInCallback", &Controller::sigInCallback},
                        {"TrackTimerRewardCallback", &Controller::trackTimerRewardCallback},
                        {"TrackRandomRewardSuccess", &Controller::trackRandomRewardSuccess}};
  std::vector<std::string> heard;
  for (const auto& c : cases) {
    controller().*c.slot = [&heard, name = std::string(c.message)](int32_t amount, int32_t reward) {
      heard.push_back(name + " " + std::to_string(amount) + " " + std::to_string(reward));
    };
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    heard.clear();
    sdk->Send(c.message, R"({"amountCoins":815315,"rewardCoins":200})");
    Frame();
    EXPECT_EQ(heard, std::vector<std::string>{std::string(c.message) + " 815315 200"});
  }
}

TEST_F(ControllerMessages, TheRandomRewardCoinMapArrivesEmpty) {
  std::optional<std::map<std::string, std::string>> got;
  controller().startRandomRewardCallback = [&](const std::map<std::string, std::string>& coins) { got = coins; };
  sdk->Send("StartRandomRewardCallback", R"({"c1":"100","c2":"200"})");
  Frame();
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->empty());
}

TEST_F(ControllerMessages, AnUnreadableAnswerIsLoggedAndReachesNoCallback) {
  auto& c = controller();
  int calls = 0;
  c.loginSuccess = [&](const std::string&, const std::string&) { ++calls; };
  c.rateSuccess = [&](const std::string&, const std::string&, float) { ++calls; };
  c.loadScratchSuccess = [&](int32_t, int32_t, int32_t, int32_t, int32_t, const ScratchCardDate&) { ++calls; };
  c.scratchTrackSuccess = [&](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const ScratchCardDate&,
                              const ScratchCardDate&) { ++calls; };
  c.turntableConfigSuccess = [&](const TurntableConfig&) { ++calls; };
  c.turntableConfigFailure = [&] { ++calls; };
  c.turntableCallback = [&](int32_t, int32_t) { ++calls; };
  c.startTimerRewardCallback = [&](bool, bool, int64_t) { ++calls; };
  struct Case {
    const char* message;
    const char* text;
  };
  const Case cases[] = {
      {"LoginSuccess", "{not json"},
      {"LoginSuccess", ""},
      {"RateSuccess", R"({"rate":"fast"})"},
      {"LoadScratchSuccess", "[]"},
      {"ScratchTrackSuccess", R"({"card":"none"})"},
      {"TurntableConfig", R"({"usedNum":5,"mConfigs":{}})"},
      {"TurntableCallback", R"({"amountCoins":true})"},
      {"StartTimerRewardCallback", "null"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.message) + " " + k.text);
    const size_t before = t.errors.size();
    sdk->Send(k.message, k.text);
    Frame();
    ASSERT_EQ(t.errors.size(), before + 1);
    EXPECT_NE(t.errors.back().find(k.message), std::string::npos) << t.errors.back();
  }
  EXPECT_EQ(calls, 0);
}

// ---- scratch data ----

constexpr const char* TWO_CARDS =
    R"({"cardNum":27,"remainCardNum":26,"extraNum":3,"remainExtraNum":2,"updateTime":1700000000,"amountCoins":8100,
        "rewardCoins":42,"card":[{"cardId":"c1","title":"3","isHit":true,"cardAmount":8000,"subAmount":100},
        {"cardId":"c2","isLock":true,"isExtra":true,"cardAmount":9000}]})";

TEST_F(ControllerMessages, ScratchDataAnswersDeliverTheirCountersAndCards) {
  struct Seen {
    std::string slot;
    std::vector<int32_t> numbers;
    std::vector<std::string> cards;
  };
  std::vector<Seen> seen;
  auto success = [&](const char* slot) {
    return [&seen, slot](int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, const ScratchCardDate& card) {
      seen.push_back({slot, {a, b, c, d, e}, {card.cardId}});
    };
  };
  auto track = [&](const char* slot) {
    return [&seen, slot](int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g,
                         const ScratchCardDate& current, const ScratchCardDate& next) {
      seen.push_back({slot, {a, b, c, d, e, f, g}, {current.cardId, next.cardId}});
    };
  };
  controller().loadScratchSuccess = success("load");
  controller().unLockScratchSuccess = success("unlock");
  controller().scratchTrackSuccess = track("track");
  controller().scratchDoubleTrackSuccess = track("double");
  for (const char* m :
       {"LoadScratchSuccess", "UnLockScratchSuccess", "ScratchTrackSuccess", "ScratchDoubleTrackSuccess"}) {
    sdk->Send(m, TWO_CARDS);
  }
  Frame();
  ASSERT_EQ(seen.size(), 4u);
  const std::vector<int32_t> counters = {27, 26, 3, 2, 1700000000};
  const std::vector<int32_t> trackNumbers = {27, 26, 3, 2, 8100, 42, 1700000000};
  EXPECT_EQ(seen[0].slot, "load");
  EXPECT_EQ(seen[0].numbers, counters);
  EXPECT_EQ(seen[0].cards, std::vector<std::string>{"c1"});
  EXPECT_EQ(seen[1].slot, "unlock");
  EXPECT_EQ(seen[1].numbers, counters);
  EXPECT_EQ(seen[2].slot, "track");
  EXPECT_EQ(seen[2].numbers, trackNumbers);
  EXPECT_EQ(seen[2].cards, (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(seen[3].slot, "double");
  EXPECT_EQ(seen[3].cards, (std::vector<std::string>{"c1", "c2"}));
}

TEST_F(ControllerMessages, AScratchAnswerWithTooFewCardsIsNotDelivered) {
  int calls = 0;
  controller().loadScratchSuccess = [&](int32_t, int32_t, int32_t, int32_t, int32_t, const ScratchCardDate&) {
    ++calls;
  };
  controller().scratchTrackSuccess = [&](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                         const ScratchCardDate&, const ScratchCardDate&) { ++calls; };
  sdk->Send("LoadScratchSuccess", R"({"cardNum":1,"card":[]})");
  sdk->Send("ScratchTrackSuccess", R"({"cardNum":1,"card":[{"cardId":"only"}]})");
  Frame();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ErrorsContaining("LoadScratchSuccess"), 1u);
  EXPECT_EQ(ErrorsContaining("ScratchTrackSuccess"), 1u);
}

TEST_F(ControllerMessages, AScratchCardWithMissingMembersKeepsZeroValues) {
  std::optional<ScratchCardDate> got;
  std::vector<int32_t> counters;
  controller().loadScratchSuccess = [&](int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                                        const ScratchCardDate& card) {
    counters = {a, b, c, d, e};
    got = card;
  };
  sdk->Send("LoadScratchSuccess", R"({"card":[{}]})");
  Frame();
  ASSERT_TRUE(got);
  EXPECT_EQ(counters, (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(got->cardId, "");
  EXPECT_FALSE(got->isHit);
  EXPECT_FALSE(got->isLock);
  EXPECT_EQ(got->cardAmount, 0);
}

TEST_F(ControllerMessages, EachScratchFailureGoesToTheMatchingSlot) {
  std::vector<std::string> heard;
  controller().loadScratchFailure = [&] { heard.push_back("load"); };
  controller().unLockScratchFailure = [&] { heard.push_back("unlock"); };
  controller().scratchTrackFailure = [&] { heard.push_back("track"); };
  controller().scratchDoubleTrackFailure = [&] { heard.push_back("double"); };
  const std::pair<const char*, const char*> cases[] = {{"LoadScratchFailure", "load"},
                                                       {"UnLockScratchFailure", "unlock"},
                                                       {"ScratchTrackFailure", "track"},
                                                       {"ScratchDoubleTrackFailure", "double"}};
  for (const auto& [message, slot] : cases) {
    heard.clear();
    sdk->Send(message);
    Frame();
    EXPECT_EQ(heard, std::vector<std::string>{slot}) << message;
  }
}

}  // namespace
}  // namespace glorvin
