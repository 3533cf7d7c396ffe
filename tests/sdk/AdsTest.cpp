#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Configuration.h"
#include "sdk/AdMgr.h"
#include "sdk/BannerAd.h"
#include "sdk/InterstitialAd.h"
#include "sdk/NativeAd.h"
#include "sdk/RewardVideoAd.h"
#include "sdk/SdkFixture.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {
namespace {

using test::DesktopFixture;
using test::SdkFixture;
using test::Texts;

// Records which of a video's callbacks ran, tagged with the requester.
struct VideoRequester {
  std::string tag;
  std::vector<std::string>* log;
  ADDelegate::DidReward Reward() {
    return [t = tag, l = log](const std::string& p) { l->push_back(t + " reward " + p); };
  }
  ADDelegate::DidFail Fail() {
    return [t = tag, l = log](const std::string& p) { l->push_back(t + " fail " + p); };
  }
  ADDelegate::DidHide Hide() {
    return [t = tag, l = log](const std::string& p) { l->push_back(t + " hide " + p); };
  }
};

class RewardVideo : public SdkFixture {
 protected:
  RewardVideoAd& video() { return Get<RewardVideoAd>(); }
  std::vector<std::string> heard;
};

TEST_F(RewardVideo, EachOutcomeReachesItsCallback) {
  struct Case {
    const char* message;
    const char* expected;
  };
  const Case cases[] = {{"RewardVideoReward", "screen reward double tools_video"},
                        {"RewardVideoFail", "screen fail double tools_video"},
                        {"RewardVideoHide", "screen hide double tools_video"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    heard.clear();
    VideoRequester screen{"screen", &heard};
    video().Show("double tools_video", screen.Reward(), screen.Fail(), screen.Hide());
    EXPECT_EQ(sdk->LastArgs(native_method::SHOW_REWARDED_VIDEO_AD), Texts({"double tools_video"}));
    EXPECT_TRUE(heard.empty());
    sdk->Send(c.message, "double tools_video");
    Frame();
    EXPECT_EQ(heard, std::vector<std::string>{c.expected});
  }
}

TEST_F(RewardVideo, ARewardedVideoThatIsClosedReportsBothInOrder) {
  VideoRequester screen{"screen", &heard};
  video().Show("slot_video", screen.Reward(), screen.Fail(), screen.Hide());
  sdk->Send("RewardVideoReward", "slot_video");
  sdk->Send("RewardVideoHide", "slot_video");
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"screen reward slot_video", "screen hide slot_video"}));
}

TEST_F(RewardVideo, ALateAnswerGoesToTheSecondRequester) {
  VideoRequester first{"first", &heard};
  VideoRequester second{"second", &heard};
  video().Show("wheel_video", first.Reward(), first.Fail(), first.Hide());
  video().Show("slot_video", second.Reward(), second.Fail(), second.Hide());
  sdk->Send("RewardVideoReward", "wheel_video");
  sdk->Send("RewardVideoHide", "wheel_video");
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"second reward wheel_video", "second hide wheel_video"}));
  EXPECT_EQ(sdk->CountOf(native_method::SHOW_REWARDED_VIDEO_AD), 2u);
}

TEST_F(RewardVideo, AVideoRequestedFromARewardTakesTheSlotsOver) {
  VideoRequester next{"next", &heard};
  video().Show(
      "box_video",
      [&](const std::string&) {
        heard.push_back("first reward");
        video().Show("box_video", next.Reward(), next.Fail(), next.Hide());
      },
      nullptr, nullptr);
  sdk->Send("RewardVideoReward", "box_video");
  Frame();
  sdk->Send("RewardVideoReward", "box_video");
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"first reward", "next reward box_video"}));
}

TEST_F(RewardVideo, ReadinessComesFromTheSdk) {
  EXPECT_FALSE(video().HasRewardedVideo());
  sdk->boolResults[native_method::HAS_REWARDED_VIDEO] = true;
  EXPECT_TRUE(video().HasRewardedVideo());
}

class DesktopVideo : public DesktopFixture {};

TEST_F(DesktopVideo, AVideoIsAlwaysReadyAndRewardsAtOnce) {
  RewardVideoAd& video = Get<RewardVideoAd>();
  std::vector<std::string> heard;
  VideoRequester screen{"screen", &heard};
  EXPECT_TRUE(video.HasRewardedVideo());
  video.Show("Unlock_video", screen.Reward(), screen.Fail(), screen.Hide());
  EXPECT_EQ(heard, std::vector<std::string>{"screen reward Unlock_video"});
}

TEST_F(DesktopVideo, MadeUnavailableNoVideoIsReadyAndAShownOneFails) {
  Get<Configuration>().Set("sdk.videos_unavailable", std::string("1"));
  RewardVideoAd& video = Get<RewardVideoAd>();
  std::vector<std::string> heard;
  VideoRequester screen{"screen", &heard};
  EXPECT_FALSE(video.HasRewardedVideo());
  video.Show("slot_video", screen.Reward(), screen.Fail(), screen.Hide());
  EXPECT_EQ(heard, std::vector<std::string>{"screen fail slot_video"}) << "nothing is rewarded";

  Get<Configuration>().Set("sdk.videos_unavailable", std::string("0"));
  EXPECT_TRUE(video.HasRewardedVideo());
}

TEST_F(DesktopVideo, WithoutTheSdkOnAPhoneNothingHappens) {
  for (SdkHost host : {SdkHost::Ios, SdkHost::Android}) {
    controller().SetHost(host);
    std::vector<std::string> heard;
    VideoRequester screen{"screen", &heard};
    Get<RewardVideoAd>().Show("slot_video", screen.Reward(), screen.Fail(), screen.Hide());
    Frame();
    EXPECT_TRUE(heard.empty());
  }
}

TEST_F(DesktopVideo, OtherAdvertisementsDoNothingAndCountZero) {
  std::vector<std::string> heard;
  auto record = [&](const char* what) { return [&heard, what](const std::string&) { heard.push_back(what); }; };
  Get<InterstitialAd>().Show("slot_ins", record("ins fail"), record("ins hide"));
  Get<NativeAd>().showNativeAd("native", 165, 1294, 750, record("native show"), record("native fail"));
  Get<BannerAd>().showBannerAdOnTop("banner", 0, record("banner show"), record("banner fail"));
  Get<AdMgr>().ShowOfferWall("offer", record("wall show"), record("wall fail"), record("wall hide"));
  Get<AdMgr>().preloadReward();
  Frame();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(Get<AdMgr>().getRewardedCount(), 0);
  EXPECT_EQ(Get<AdMgr>().getInterstitialCount(), 0);
  EXPECT_EQ(Get<AdMgr>().getNativeCount(), 0);
  EXPECT_EQ(Get<AdMgr>().getBannerCountBySource("admob"), 0);
  EXPECT_TRUE(t.errors.empty());
}

// ---- the other advertising calls ----

class AdvertisingCalls : public SdkFixture {};

TEST_F(AdvertisingCalls, EachOperationCallsItsNativeMethodWithItsArguments) {
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* method;
    NativeArgs args;
  };
  const std::vector<Case> cases = {
      {"interstitial", [this] { Get<InterstitialAd>().Show("wheel_ins", nullptr, nullptr); },
       native_method::SHOW_INTERSTITIAL_AD, Texts({"wheel_ins"})},
      {"native", [this] { Get<NativeAd>().showNativeAd("native", 165, 1294, 750, nullptr, nullptr); },
       native_method::SHOW_RECTANGLE_NATIVE, NativeArgs{std::string("native"), 165, 1294, 750}},
      {"dismiss native", [this] { Get<NativeAd>().dismissNativeAd(); }, native_method::DISMISS_RECTANGLE_NATIVE, {}},
      {"preload native", [this] { Get<NativeAd>().PreloadNativeAd(); }, native_method::PRELOAD_NATIVE_AD, {}},
      {"banner", [this] { Get<BannerAd>().showBannerAd("b", 1, 30, nullptr, nullptr); },
       native_method::SHOW_RECTANGLE_BANNER, NativeArgs{std::string("b"), 1, 30}},
      {"banner top", [this] { Get<BannerAd>().showBannerAdOnTop("b", 12, nullptr, nullptr); },
       native_method::SHOW_RECTANGLE_BANNER, NativeArgs{std::string("b"), 1, 12}},
      {"banner bottom", [this] { Get<BannerAd>().showBannerAdOnBottom("b", 8, nullptr, nullptr); },
       native_method::SHOW_RECTANGLE_BANNER, NativeArgs{std::string("b"), 0, 8}},
      {"dismiss banner", [this] { Get<BannerAd>().dismissBannerAd(); }, native_method::DISMISS_RECTANGLE_BANNER, {}},
      {"offer wall user", [this] { Get<AdMgr>().setOfferWallUserID("token-1"); }, native_method::SET_OFFER_WALL_USER_ID,
       Texts({"token-1"})},
      {"offer wall", [this] { Get<AdMgr>().ShowOfferWall("settings", nullptr, nullptr, nullptr); },
       native_method::SHOW_OFFER_WALL, Texts({"settings"})},
      {"auto video on", [this] { Get<AdMgr>().autoPreloadVideo(true); }, native_method::AUTO_PRELOAD_VIDEO,
       Texts({"auto"})},
      {"auto ins off", [this] { Get<AdMgr>().autoPreloadIns(false); }, native_method::AUTO_PRELOAD_INS,
       Texts({"noauto"})},
      {"preload", [this] { Get<AdMgr>().preload(); }, native_method::PRELOAD, {}},
      {"preload ins", [this] { Get<AdMgr>().preloadIns(); }, native_method::PRELOAD_INS, {}},
      {"preload reward", [this] { Get<AdMgr>().preloadReward(); }, native_method::PRELOAD_REWARD, {}},
      {"preload native (mgr)", [this] { Get<AdMgr>().preloadNative(); }, native_method::PRELOAD_NATIVE_AD, {}},
      {"preload banner", [this] { Get<AdMgr>().preloadBanner(); }, native_method::PRELOAD_BANNER, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sdk->calls.clear();
    c.run();
    ASSERT_EQ(sdk->calls.size(), 1u);
    EXPECT_EQ(sdk->calls[0].method, c.method);
    EXPECT_EQ(sdk->calls[0].args, c.args);
  }
}

TEST_F(AdvertisingCalls, CountsComeFromTheirOwnNativeMethods) {
  const std::vector<std::pair<const char*, int32_t>> results = {{native_method::GET_REWARDED_COUNT, 3},
                                                                {native_method::GET_INTERSTITIAL_COUNT, 5},
                                                                {native_method::GET_NATIVE_COUNT, 7},
                                                                {native_method::GET_BANNER_COUNT, 11},
                                                                {native_method::GET_REWARDED_COUNT_BY_SOURCE, 13},
                                                                {native_method::GET_INTERSTITIAL_COUNT_BY_SOURCE, 17},
                                                                {native_method::GET_NATIVE_COUNT_BY_SOURCE, 19},
                                                                {native_method::GET_BANNER_COUNT_BY_SOURCE, 23}};
  for (const auto& [method, value] : results) sdk->intResults[method] = value;
  AdMgr& mgr = Get<AdMgr>();
  EXPECT_EQ(mgr.getRewardedCount(), 3);
  EXPECT_EQ(mgr.getInterstitialCount(), 5);
  EXPECT_EQ(mgr.getNativeCount(), 7);
  EXPECT_EQ(mgr.getBannerCount(), 11);
  EXPECT_EQ(mgr.getRewardedCountBySource("admob"), 13);
  EXPECT_EQ(mgr.getInterstitialCountBySource("admob"), 17);
  EXPECT_EQ(mgr.getNativeCountBySource("admob"), 19);
  EXPECT_EQ(mgr.getBannerCountBySource("mintegral"), 23);
  EXPECT_EQ(sdk->LastArgs(native_method::GET_BANNER_COUNT_BY_SOURCE), Texts({"mintegral"}));
}

TEST_F(AdvertisingCalls, AdvertisementAnswersReachTheRequestersCallbacks) {
  std::vector<std::string> heard;
  auto record = [&](const char* what) {
    return [&heard, what](const std::string& s) { heard.push_back(std::string(what) + " " + s); };
  };
  Get<InterstitialAd>().Show("slot_ins", record("ins fail"), record("ins hide"));
  Get<NativeAd>().showNativeAd("native", 0, 0, 10, record("native show"), record("native fail"));
  Get<BannerAd>().showBannerAdOnBottom("b", 0, record("banner show"), record("banner fail"));
  Get<AdMgr>().ShowOfferWall("wall", record("wall show"), record("wall fail"), record("wall hide"));
  for (const char* m : {"InterstitialFail", "InterstitialHide", "NativeShow", "NativeShowFailure", "BannerShow",
                        "BannerShowFailure", "OfferWallShow", "OfferWallShowFail", "OfferWallHide"}) {
    sdk->Send(m, m);
  }
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "ins fail InterstitialFail", "ins hide InterstitialHide", "native show NativeShow",
                       "native fail NativeShowFailure", "banner show BannerShow", "banner fail BannerShowFailure",
                       "wall show OfferWallShow", "wall fail OfferWallShowFail", "wall hide OfferWallHide"}));
}

}  // namespace
}  // namespace glorvin
