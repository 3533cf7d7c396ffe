#include "sdk/SdkNetBridge.h"

#include <gtest/gtest.h>

#include <string>

#include "net/AccountEvents.h"
#include "net/AdInventory.h"
#include "net/Analytics.h"
#include "net/GameServerEvents.h"
#include "net/StrategyVersions.h"
#include "sdk/SdkFixture.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {
namespace {

using test::DesktopFixture;
using test::SdkFixture;
using test::Texts;

class NetToSdk : public SdkFixture {
 protected:
  NetToSdk() { ConnectSdkToNet(t.runtime()); }
};

TEST_F(NetToSdk, TheServerLayersAnalyticsReachTheSdk) {
  Analytics* analytics = t.runtime().TryGet<Analytics>();
  ASSERT_NE(analytics, nullptr);
  Get<StrategyVersions>().versionList[0] = "v-scratch";
  analytics->Track("Trans_time_500", {}, std::nullopt);
  EXPECT_EQ(sdk->LastArgs(native_method::TRACK_EVENT), Texts({"Trans_time_500", "10070", "", "", ""}));
  analytics->Track("Play_card", "x", TrackExtras{{"Card_id", "7"}});
  EXPECT_EQ(sdk->LastArgs(native_method::TRACK_EVENT),
            Texts({"Play_card", "10019", "x", "v-scratch", R"({"Card_id":"7"})"}));
  analytics->Track("parsing_strategy", "402", "0", "v5", TrackExtras{{"strategy_error", "bad"}});
  EXPECT_EQ(sdk->LastArgs(native_method::TRACK_EVENT),
            Texts({"parsing_strategy", "402", "0", "v5", R"({"strategy_error":"bad"})"}));
}

TEST_F(NetToSdk, CountsPreloadsAndTheOfferWallUserGoThroughTheSdk) {
  sdk->intResults[native_method::GET_INTERSTITIAL_COUNT] = 2;
  sdk->intResults[native_method::GET_REWARDED_COUNT] = 4;
  sdk->intResults[native_method::GET_NATIVE_COUNT] = 6;
  const AdInventory* ads = t.runtime().TryGet<AdInventory>();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->InterstitialCount(), 2);
  EXPECT_EQ(ads->RewardedCount(), 4);
  EXPECT_EQ(ads->NativeCount(), 6);
  sdk->calls.clear();
  Signal<AdKind>& preload = Get<GameServerEvents>().onPreloadAsked;
  preload.Emit(AdKind::Video);
  preload.Emit(AdKind::Interstitial);
  preload.Emit(AdKind::Native);
  Get<AccountEvents>().onSessionStarted.Emit("session-token");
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
  const AdInventory* ads = t.runtime().TryGet<AdInventory>();
  Analytics* analytics = t.runtime().TryGet<Analytics>();
  ASSERT_TRUE(ads && analytics);
  EXPECT_EQ(ads->InterstitialCount(), 0);
  EXPECT_EQ(ads->RewardedCount(), 0);
  Get<GameServerEvents>().onPreloadAsked.Emit(AdKind::Video);
  analytics->Track("Login_error", {}, std::nullopt);
  EXPECT_TRUE(t.errors.empty());
  analytics->Track("Login_eror", {}, std::nullopt);
  EXPECT_EQ(t.errors.size(), 1u);
}

}  // namespace
}  // namespace glorvin
