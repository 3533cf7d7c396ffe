#include "sdk/SdkNetBridge.h"

#include <gtest/gtest.h>

#include <string>

#include "net/NetSeams.h"
#include "sdk/bridge/NativeMethods.h"
#include "sdk/SdkFixture.h"

namespace glorvin {
namespace {

using test::DesktopFixture;
using test::SdkFixture;
using test::Texts;

class NetToSdk : public SdkFixture {
 protected:
  NetToSdk() { ConnectSdkToNet(t.runtime()); }
  NetSeams& seams() { return Get<NetSeams>(); }
};

TEST_F(NetToSdk, TheServerLayersAnalyticsReachTheSdk) {
  seams().versionList[0] = "v-scratch";
  seams().Track("Trans_time_500");
  EXPECT_EQ(sdk->LastArgs(native_method::TRACK_EVENT), Texts({"Trans_time_500", "10070", "", "", ""}));
  seams().Track("Play_card", "x", TrackExtras{{"Card_id", "7"}});
  EXPECT_EQ(sdk->LastArgs(native_method::TRACK_EVENT), Texts({"Play_card", "10019", "x", "v-scratch", R"({"Card_id":"7"})"}));
  seams().Track("parsing_strategy", "402", "0", "v5", TrackExtras{{"strategy_error", "bad"}});
  EXPECT_EQ(sdk->LastArgs(native_method::TRACK_EVENT),
            Texts({"parsing_strategy", "402", "0", "v5", R"({"strategy_error":"bad"})"}));
}

TEST_F(NetToSdk, CountsPreloadsAndTheOfferWallUserGoThroughTheSdk) {
  sdk->intResults[native_method::GET_INTERSTITIAL_COUNT] = 2;
  sdk->intResults[native_method::GET_REWARDED_COUNT] = 4;
  sdk->intResults[native_method::GET_NATIVE_COUNT] = 6;
  EXPECT_EQ(seams().GetInterstitialCount(), 2);
  EXPECT_EQ(seams().GetRewardedCount(), 4);
  EXPECT_EQ(seams().GetNativeCount(), 6);
  sdk->calls.clear();
  seams().PreloadReward();
  seams().PreloadIns();
  seams().PreloadNativeAd();
  seams().SetOfferWallUserId("session-token");
  ASSERT_EQ(sdk->calls.size(), 4u);
  EXPECT_EQ(sdk->calls[0].method, native_method::PRELOAD_REWARD);
  EXPECT_EQ(sdk->calls[1].method, native_method::PRELOAD_INS);
  EXPECT_EQ(sdk->calls[2].method, native_method::PRELOAD_NATIVE_AD);
  EXPECT_EQ(sdk->calls[3].method, native_method::SET_OFFER_WALL_USER_ID);
  EXPECT_EQ(sdk->calls[3].args, Texts({"session-token"}));
}

TEST_F(NetToSdk, TheErrorReporterListensOnceTheSdkHasStarted) {
  Kiv::Init(KivConfig{});
  t.log().Error("late failure");
  ASSERT_EQ(sdk->CountOf(native_method::TRACK_EVENT), 1u);
  EXPECT_EQ(std::get<std::string>(sdk->LastArgs(native_method::TRACK_EVENT).at(0)), "fail_execute");
}

class DesktopNetToSdk : public DesktopFixture {
 protected:
  DesktopNetToSdk() { ConnectSdkToNet(t.runtime()); }
};

TEST_F(DesktopNetToSdk, CountsAreZeroAndAnUnknownEventIsStillCaught) {
  NetSeams& seams = Get<NetSeams>();
  EXPECT_EQ(seams.GetInterstitialCount(), 0);
  EXPECT_EQ(seams.GetRewardedCount(), 0);
  seams.PreloadReward();
  seams.Track("Login_error");
  EXPECT_TRUE(t.errors.empty());
  seams.Track("Login_eror");
  EXPECT_EQ(t.errors.size(), 1u);
}

}  // namespace
}  // namespace glorvin
