#include "sdk/RewardVideoAd.h"

#include <utility>

#include "base/Runtime.h"
#include "core/Configuration.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {

RewardVideoAd::RewardVideoAd(Runtime& runtime) : runtime_(runtime), controller_(runtime.Get<Controller>()) {}

RewardVideoAd& RewardVideoAd::Instance() { return Runtime::Current().Get<RewardVideoAd>(); }

bool RewardVideoAd::VideosUnavailable() const {
  const Configuration* config = runtime_.Find<Configuration>();
  return config && config->Flag("sdk.videos_unavailable");
}

bool RewardVideoAd::HasRewardedVideo() {
  return controller_.CallSdkBool(native_method::HAS_REWARDED_VIDEO, {}, !VideosUnavailable());
}

void RewardVideoAd::Show(const std::string& sceneType, ADDelegate::DidReward didReward, ADDelegate::DidFail didFail,
                         ADDelegate::DidHide didHide) {
  controller_.videoDidFail = std::move(didFail);
  controller_.videoDidHide = std::move(didHide);
  controller_.videoDidReward = std::move(didReward);
  if (controller_.HasSdk()) {
    controller_.CallSdk(native_method::SHOW_REWARDED_VIDEO_AD, {sceneType});
  } else if (controller_.Host() == SdkHost::Desktop) {
    // A copy: the reward may well start the next video, which replaces the slot.
    if (VideosUnavailable()) {
      if (ADDelegate::DidFail fail = controller_.videoDidFail) fail(sceneType);
    } else if (ADDelegate::DidReward reward = controller_.videoDidReward) {
      reward(sceneType);
    }
  }
}

}  // namespace glorvin
