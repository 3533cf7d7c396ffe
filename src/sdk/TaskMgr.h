#pragma once
// The SDK's task rewards (wheel, sign-in, timed and random rewards). Nothing answers without the SDK.

#include <string>

#include "sdk/bridge/CommonDelegate.h"

namespace glorvin {

class Controller;
class Runtime;

class TaskMgr {
 public:
  explicit TaskMgr(Runtime& runtime);
  static TaskMgr& Instance();

  void PlayTurntable(const std::string& businessId, CommonDelegate::TurntableCallback callback);
  void PlaySignIn(CommonDelegate::SigInCallback callback);
  void StartTimerReward(CommonDelegate::StartTimerRewardCallback callback);
  void TrackTimerReward(CommonDelegate::TrackTimerRewardCallback callback);
  void StartRandomReward(CommonDelegate::StartRandomRewardCallback callback);
  void TrackRandomReward(const std::string& coinId, CommonDelegate::TrackRandomRewardSuccess callback);

 private:
  Controller& controller_;
};

}  // namespace glorvin
