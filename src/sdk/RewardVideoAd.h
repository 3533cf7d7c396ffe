#pragma once
// Reward videos. Every screen asks HasRewardedVideo first and, on true, shows one with its
// placement and three callbacks: reward (grant it), fail (nothing could be played), hide (closed).

#include <string>

#include "sdk/bridge/ADDelegate.h"

namespace glorvin {

class Controller;
class Runtime;

class RewardVideoAd {
 public:
  explicit RewardVideoAd(Runtime& runtime);
  static RewardVideoAd& Instance();

  // True without the SDK, unless the setting "sdk.videos_unavailable" is on.
  bool HasRewardedVideo();
  // Without the SDK a desktop build rewards at once (or, with videos made unavailable, fails at
  // once); an iOS build does nothing.
  void Show(const std::string& sceneType, ADDelegate::DidReward didReward, ADDelegate::DidFail didFail,
            ADDelegate::DidHide didHide);

 private:
  bool VideosUnavailable() const;

  Runtime& runtime_;
  Controller& controller_;
};

}  // namespace glorvin
