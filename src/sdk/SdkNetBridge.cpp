#include "sdk/SdkNetBridge.h"

#include "net/NetSeams.h"
#include "base/Runtime.h"
#include "sdk/AdMgr.h"
#include "sdk/EventTracker.h"
#include "sdk/Kiv.h"
#include "sdk/NativeAd.h"

namespace glorvin {

void ConnectSdkToNet(Runtime& runtime) {
  NetSeams& seams = runtime.Get<NetSeams>();
  // Looked up per call: the services are made on first use, after the seams they serve.
  seams.track = [&runtime](const std::string& eventName, const std::string& eventValue,
                      const std::optional<TrackExtras>& extras) { runtime.Get<EventTracker>().Track(eventName, eventValue, extras); };
  seams.trackWithId = [&runtime](const std::string& eventName, const std::string& eventId, const std::string& eventValue,
                            const std::string& configVersionId, const std::optional<TrackExtras>& extras) {
    runtime.Get<EventTracker>().Track(eventName, eventId, eventValue, configVersionId, extras);
  };
  seams.interstitialCount = [&runtime] { return runtime.Get<AdMgr>().getInterstitialCount(); };
  seams.rewardedCount = [&runtime] { return runtime.Get<AdMgr>().getRewardedCount(); };
  seams.nativeCount = [&runtime] { return runtime.Get<AdMgr>().getNativeCount(); };
  seams.preloadReward = [&runtime] { runtime.Get<AdMgr>().preloadReward(); };
  seams.preloadIns = [&runtime] { runtime.Get<AdMgr>().preloadIns(); };
  seams.preloadNativeAd = [&runtime] { runtime.Get<NativeAd>().PreloadNativeAd(); };
  seams.setOfferWallUserId = [&runtime](const std::string& userId) { runtime.Get<AdMgr>().setOfferWallUserID(userId); };
  // Making the facade starts the error reporter.
  runtime.Get<Kiv>();
}

}  // namespace glorvin
