#include "sdk/SdkNetBridge.h"

#include <memory>

#include "base/Runtime.h"
#include "base/Signal.h"
#include "net/AccountEvents.h"
#include "net/AdInventory.h"
#include "net/Analytics.h"
#include "net/GameServerEvents.h"
#include "sdk/AdMgr.h"
#include "sdk/EventTracker.h"
#include "sdk/Kiv.h"
#include "sdk/NativeAd.h"

namespace glorvin {

namespace {

// Looked up per call: the services are made on first use, after the server layer that uses them.
class SdkAnalytics final : public Analytics {
 public:
  explicit SdkAnalytics(Runtime& runtime) : runtime_(runtime) {}
  void Track(const std::string& eventName, const std::string& eventValue,
             const std::optional<TrackExtras>& extras) override {
    runtime_.Get<EventTracker>().Track(eventName, eventValue, extras);
  }
  void Track(const std::string& eventName, const std::string& eventId, const std::string& eventValue,
             const std::string& configVersionId, const std::optional<TrackExtras>& extras) override {
    runtime_.Get<EventTracker>().Track(eventName, eventId, eventValue, configVersionId, extras);
  }

 private:
  Runtime& runtime_;
};

class SdkAdInventory final : public AdInventory {
 public:
  explicit SdkAdInventory(Runtime& runtime) : runtime_(runtime) {}
  int32_t InterstitialCount() const override { return runtime_.Get<AdMgr>().getInterstitialCount(); }
  int32_t RewardedCount() const override { return runtime_.Get<AdMgr>().getRewardedCount(); }
  int32_t NativeCount() const override { return runtime_.Get<AdMgr>().getNativeCount(); }

 private:
  Runtime& runtime_;
};

// Made once per runtime: installs the two services and keeps the connections for the runtime's life.
class SdkNetBridge {
 public:
  explicit SdkNetBridge(Runtime& runtime) {
    runtime.Install<Analytics>(std::make_unique<SdkAnalytics>(runtime));
    runtime.Install<AdInventory>(std::make_unique<SdkAdInventory>(runtime));
    sessionStarted_ = runtime.Get<AccountEvents>().onSessionStarted.Connect(
        [&runtime](const std::string& userId) { runtime.Get<AdMgr>().setOfferWallUserID(userId); });
    preloadAsked_ = runtime.Get<GameServerEvents>().onPreloadAsked.Connect([&runtime](AdKind kind) {
      switch (kind) {
        case AdKind::Video: runtime.Get<AdMgr>().preloadReward(); break;
        case AdKind::Interstitial: runtime.Get<AdMgr>().preloadIns(); break;
        case AdKind::Native: runtime.Get<NativeAd>().PreloadNativeAd(); break;
      }
    });
  }

 private:
  Connection sessionStarted_;
  Connection preloadAsked_;
};

}  // namespace

void ConnectSdkToNet(Runtime& runtime) {
  runtime.Get<SdkNetBridge>();
  // Making the facade starts the error reporter.
  runtime.Get<Kiv>();
}

}  // namespace glorvin
