#include "sdk/TaskMgr.h"

#include <utility>

#include "base/Runtime.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {

TaskMgr::TaskMgr(Runtime& runtime) : controller_(runtime.Get<Controller>()) {}

TaskMgr& TaskMgr::Instance() { return Runtime::Current().Get<TaskMgr>(); }

void TaskMgr::PlayTurntable(const std::string& businessId, CommonDelegate::TurntableCallback callback) {
  controller_.turntableCallback = std::move(callback);
  controller_.CallSdk(native_method::PLAY_TURNTABLE, {businessId});
}

void TaskMgr::PlaySignIn(CommonDelegate::SigInCallback callback) {
  controller_.sigInCallback = std::move(callback);
  controller_.CallSdk(native_method::PLAY_SIGN_IN);
}

void TaskMgr::StartTimerReward(CommonDelegate::StartTimerRewardCallback callback) {
  controller_.startTimerRewardCallback = std::move(callback);
  controller_.CallSdk(native_method::START_TIMER_REWARD);
}

void TaskMgr::TrackTimerReward(CommonDelegate::TrackTimerRewardCallback callback) {
  controller_.trackTimerRewardCallback = std::move(callback);
  controller_.CallSdk(native_method::TRACK_TIMER_REWARD);
}

void TaskMgr::StartRandomReward(CommonDelegate::StartRandomRewardCallback callback) {
  controller_.startRandomRewardCallback = std::move(callback);
  controller_.CallSdk(native_method::START_RANDOM_REWARD);
}

void TaskMgr::TrackRandomReward(const std::string& coinId, CommonDelegate::TrackRandomRewardSuccess callback) {
  controller_.trackRandomRewardSuccess = std::move(callback);
  controller_.CallSdk(native_method::TRACK_RANDOM_REWARD, {coinId});
}

}  // namespace glorvin
