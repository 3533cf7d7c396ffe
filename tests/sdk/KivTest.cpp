#include "sdk/Kiv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Configuration.h"
#include "sdk/SdkFixture.h"
#include "sdk/ToastPresenter.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {
namespace {

using test::DesktopFixture;
using test::SdkFixture;
using test::Texts;

KivConfig NumberedConfig() {
  KivConfig c;
  std::string* texts[] = {&c.appKey,          &c.insAdUnitId,   &c.videoAdUnitId,    &c.nativeAdUnitId,
                          &c.offerWallUnitId, &c.bannerUnitId,  &c.tcashKey,         &c.adNetworkGameId,
                          &c.vungleKey,       &c.ironSourceKey, &c.chartBoostAppId,  &c.chartBoostAppSignature,
                          &c.inmobiAccountId, &c.tapjoyKey,     &c.mintegralId,      &c.mintegralKey,
                          &c.adColonyId,      &c.fyberId,       &c.fyberOfferWallId, &c.fyberToken,
                          &c.abTestUrl,       &c.abTestKey,     &c.abTestSecret};
  int i = 1;
  for (std::string* text : texts) *text = "t" + std::to_string(i++);
  return c;
}

std::vector<std::string> NumberedTexts() {
  std::vector<std::string> texts;
  for (int i = 1; i <= 23; ++i) texts.push_back("t" + std::to_string(i));
  return texts;
}

class KivStart : public SdkFixture {};

TEST_F(KivStart, InitSendsTheTwentySevenTextsOnceAndOnlyOnce) {
  EXPECT_FALSE(Kiv::isInitialized());
  Kiv::Init(NumberedConfig());
  Kiv::Init(NumberedConfig());
  EXPECT_TRUE(Kiv::isInitialized());
  ASSERT_EQ(sdk->CountOf(native_method::INIT_SDK), 1u);
  std::vector<std::string> expected = NumberedTexts();
  expected.insert(expected.end(), {"preload", "preload", "", Kiv::PlatformVersion()});
  EXPECT_EQ(sdk->LastArgs(native_method::INIT_SDK), Texts(expected));
  EXPECT_EQ(sdk->bindCount, 1);
}

TEST_F(KivStart, TheThreeSwitchesBecomeTheirTexts) {
  struct Case {
    bool ins, video, log;
    const char* insText;
    const char* videoText;
    const char* logText;
  };
  const Case cases[] = {{false, false, false, "noPreload", "noPreload", ""},
                        {true, false, true, "preload", "noPreload", "openLog"},
                        {false, true, false, "noPreload", "preload", ""}};
  for (const auto& c : cases) {
    test::TestRuntime fresh;
    auto& scripted = fresh.runtime().Install<NativeSdk>(std::make_unique<test::ScriptedSdk>());
    const KivConfig n = NumberedConfig();
    // The separate-arguments form, as start-up calls it.
    Kiv::Init(n.appKey, n.insAdUnitId, n.videoAdUnitId, n.nativeAdUnitId, n.offerWallUnitId, n.bannerUnitId, n.tcashKey,
              n.adNetworkGameId, n.vungleKey, n.ironSourceKey, n.chartBoostAppId, n.chartBoostAppSignature,
              n.inmobiAccountId, n.tapjoyKey, n.mintegralId, n.mintegralKey, n.adColonyId, n.fyberId,
              n.fyberOfferWallId, n.fyberToken, n.abTestUrl, n.abTestKey, n.abTestSecret, c.ins, c.video, c.log);
    std::vector<std::string> expected = NumberedTexts();
    expected.insert(expected.end(), {c.insText, c.videoText, c.logText, Kiv::PlatformVersion()});
    EXPECT_EQ(scripted.LastArgs(native_method::INIT_SDK), Texts(expected));
  }
}

TEST_F(KivStart, InitWritesTheStartLineAndNoSecret) {
  KivConfig config = NumberedConfig();
  config.abTestSecret = "VERY-SECRET-VALUE";
  Kiv::Init(config);
  bool started = false;
  for (const auto& line : t.debugLines) {
    started |= line == "Kiv SDK begin init";
    EXPECT_EQ(line.find("VERY-SECRET-VALUE"), std::string::npos) << line;
  }
  EXPECT_TRUE(started);
}

TEST_F(KivStart, TheConfigurationSuppliesTheTextsInTheirPlaces) {
  Configuration& config = Get<Configuration>();
  config.Set("sdk.app_key", std::string("APPKEY"));
  config.Set("sdk.video_ad_unit_id", std::string("12345_67890"));
  config.Set("sdk.fyber_token", std::string("fyber"));
  config.Set("sdk.chart_boost_app_signature", std::string("sig"));
  config.Set("strategy_url", std::string("https://gateway.test"));
  config.Set("ab_test_key", std::string("ABKEY"));
  config.Set("ab_test_secret", std::string("ABSECRET"));
  const std::vector<std::string> texts = KivConfig::FromConfiguration(config).Texts();
  ASSERT_EQ(texts.size(), 23u);
  EXPECT_EQ(texts[0], "APPKEY");
  EXPECT_EQ(texts[2], "12345_67890");
  EXPECT_EQ(texts[11], "sig");
  EXPECT_EQ(texts[19], "fyber");
  EXPECT_EQ(texts[20], "https://gateway.test");
  EXPECT_EQ(texts[21], "ABKEY");
  EXPECT_EQ(texts[22], "ABSECRET");
  EXPECT_EQ(texts[1], "");
}

TEST_F(KivStart, TheFacadeReportsItsVersion) { EXPECT_STREQ(Kiv::Version(), "1.5.8"); }

TEST_F(KivStart, AToastGoesToTheSdkWhenItIsPresent) {
  Kiv::ShowToast("Network error");
  EXPECT_EQ(sdk->LastArgs(native_method::SHOW_TOAST), Texts({"Network error"}));
}

class RecordingToast final : public ToastPresenter {
 public:
  void Show(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class KivDesktop : public DesktopFixture {};

TEST_F(KivDesktop, InitWithoutTheSdkStillMarksTheFacadeStarted) {
  Kiv::Init(NumberedConfig());
  EXPECT_TRUE(Kiv::isInitialized());
  EXPECT_FALSE(controller().HasSdk());
}

TEST_F(KivDesktop, AToastWithoutTheSdkGoesToTheWindowsPresenter) {
  auto& toast = t.runtime().Install<ToastPresenter>(std::make_unique<RecordingToast>());
  Kiv::ShowToast("Coins added");
  EXPECT_EQ(toast.shown, std::vector<std::string>{"Coins added"});
}

TEST_F(KivDesktop, TheComponentsAreTheRuntimesOwn) {
  EXPECT_EQ(&Kiv::RewardVideoAd(), &Get<RewardVideoAd>());
  EXPECT_EQ(&Kiv::EventTracker(), &Get<EventTracker>());
  EXPECT_EQ(&Kiv::ImpMgr(), &Get<ImpMgr>());
  test::TestRuntime other;
  EXPECT_NE(&Kiv::AdMgr(), &t.runtime().Get<AdMgr>());
}

}  // namespace
}  // namespace glorvin
