#pragma once
// The native controller: calls the SDK's static entry points and receives its answers.
//
// The SDK answers with named messages (SdkMessageQueue), delivered once per frame in
// FrameStage::Sdk to the operation of the same name below. Each operation calls the callback in
// its slot if the slot is filled and otherwise drops the message. A slot holds at most one
// callback: a request stores its callbacks before calling the SDK, replacing whatever the slots
// held, so a second request of a kind before the first is answered takes the answer over. Slots
// keep their callbacks after being called. A JSON answer that cannot be read is logged as an
// error and reaches no callback.
//
// Without a native SDK (desktop, or no backend installed) every call is skipped; the wrappers in
// the service components take their fallbacks, some of which answer through these same operations.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Signal.h"
#include "sdk/bridge/ADDelegate.h"
#include "sdk/bridge/CommonDelegate.h"
#include "sdk/bridge/NativeSdk.h"
#include "sdk/bridge/SdkMessageQueue.h"

namespace glorvin {

class Log;
class Runtime;

class Controller {
 public:
  explicit Controller(Runtime& runtime);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  static Controller& Instance();

  // The SDK is found when the controller is made: the NativeSdk installed in the runtime, if any.
  bool HasSdk() const { return sdk_ != nullptr; }
  SdkHost Host() const { return host_; }
  void SetHost(SdkHost host) { host_ = host; }

  // Skipped without the SDK; the typed forms then answer `fallback`.
  void CallSdk(const std::string& method, const NativeArgs& args = {});
  bool CallSdkBool(const std::string& method, const NativeArgs& args, bool fallback);
  int32_t CallSdkInt(const std::string& method, const NativeArgs& args, int32_t fallback);

  // Delivers every message queued before this call (the frame stage does this).
  void DispatchPending();
  // Runs the operation named by the message; false when there is none.
  bool Deliver(const SdkMessage& message);

  // ---- callback slots ----
  ADDelegate::DidShow insDidShow;
  ADDelegate::DidFail insDidFail;
  ADDelegate::DidHide insDidHide;

  ADDelegate::DidReceive videoDidReceive;
  ADDelegate::DidShow videoDidShow;
  ADDelegate::DidFail videoDidFail;
  ADDelegate::DidHide videoDidHide;
  ADDelegate::DidReward videoDidReward;

  ADDelegate::DidShow nativeDidShow;
  ADDelegate::DidFail nativeDidFail;

  ADDelegate::DidShow bannerDidShow;
  ADDelegate::DidFail bannerDidFail;

  ADDelegate::DidShow offerWallDidShow;
  ADDelegate::DidFail offerWallDidFail;
  ADDelegate::DidHide offerWallDidHide;

  CommonDelegate::DidAppStatus didAppStatus;

  CommonDelegate::RewardTrackSuccess rewardTrackSuccess;
  CommonDelegate::RewardTrackFailure rewardTrackFailure;
  CommonDelegate::CheckBalanceSuccess checkBalanceSuccess;
  CommonDelegate::CheckBalanceFailure checkBalanceFailure;
  CommonDelegate::WithdrawSuccess withdrawSuccess;

  CommonDelegate::ScratchSuccess loadScratchSuccess;
  CommonDelegate::ScratchFailure loadScratchFailure;
  CommonDelegate::ScratchSuccess unLockScratchSuccess;
  CommonDelegate::ScratchFailure unLockScratchFailure;
  CommonDelegate::ScratchTrackSuccess scratchTrackSuccess;
  CommonDelegate::ScratchFailure scratchTrackFailure;
  CommonDelegate::ScratchTrackSuccess scratchDoubleTrackSuccess;
  CommonDelegate::ScratchFailure scratchDoubleTrackFailure;

  CommonDelegate::LoginSuccess loginSuccess;
  CommonDelegate::LoginFailure loginFailure;
  CommonDelegate::RateSuccess rateSuccess;
  CommonDelegate::TargetSuccess targetSuccess;
  CommonDelegate::LoginInfo loginInfo;
  CommonDelegate::ChannelInfo channelInfo;

  CommonDelegate::TurntableCallback turntableCallback;
  CommonDelegate::SigInCallback sigInCallback;
  CommonDelegate::StartTimerRewardCallback startTimerRewardCallback;
  CommonDelegate::TrackTimerRewardCallback trackTimerRewardCallback;
  CommonDelegate::StartRandomRewardCallback startRandomRewardCallback;
  CommonDelegate::TrackRandomRewardSuccess trackRandomRewardSuccess;

  CommonDelegate::MStrategySuccess mStrategySuccess;
  CommonDelegate::MStrategyFailure mStrategyFailure;

  CommonDelegate::TurntableConfigSuccess turntableConfigSuccess;
  CommonDelegate::TurntableConfigFailure turntableConfigFailure;
  CommonDelegate::TrackTurntableSuccess trackTurntableSuccess;
  CommonDelegate::TrackTurntableFailure trackTurntableFailure;
  CommonDelegate::SignInConfigSuccess signInConfigSuccess;
  CommonDelegate::SignInConfigFailure signInConfigFailure;
  CommonDelegate::TrackSignInSuccess trackSignInSuccess;
  CommonDelegate::TrackSignInFailure trackSignInFailure;
  CommonDelegate::BusinessDataSuccess businessDataSuccess;
  CommonDelegate::BusinessDataFailure businessDataFailure;

  // ---- message operations, one per message of the SDK ----
  void InterstitialShow(const std::string& placement);
  void InterstitialFail(const std::string& placement);
  void InterstitialHide(const std::string& placement);
  void RewardVideoPreloadSuccess(const std::string& text);
  void RewardVideoShow(const std::string& placement);
  void RewardVideoFail(const std::string& placement);
  void RewardVideoHide(const std::string& placement);
  void RewardVideoReward(const std::string& placement);
  void NativeShow(const std::string& unitId);
  void NativeShowFailure(const std::string& unitId);
  void BannerShow(const std::string& unitId);
  void BannerShowFailure(const std::string& unitId);
  void OfferWallShow(const std::string& placement);
  void OfferWallShowFail(const std::string& placement);
  void OfferWallHide(const std::string& placement);
  void App(const std::string& foregroundCode);
  void RewardTrackSuccess(const std::string& text);
  void RewardTrackFailure(const std::string& text);
  void CheckBalanceSuccess(const std::string& text);
  void CheckBalanceFailure(const std::string& text);
  void WithdrawSuccess(const std::string& text);
  void LoadScratchSuccess(const std::string& json);
  void UnLockScratchSuccess(const std::string& json);
  void ScratchTrackSuccess(const std::string& json);
  void ScratchDoubleTrackSuccess(const std::string& json);
  void LoadScratchFailure(const std::string& ignored);
  void UnLockScratchFailure(const std::string& ignored);
  void ScratchTrackFailure(const std::string& ignored);
  void ScratchDoubleTrackFailure(const std::string& ignored);
  void LoginSuccess(const std::string& json);
  void LoginFailure(const std::string& code);
  void RateSuccess(const std::string& json);
  void TargetSuccess(const std::string& text);
  void LoginInfo(const std::string& json);
  void ChannelInfo(const std::string& channel);
  void TurntableCallback(const std::string& json);
  void SigInCallback(const std::string& json);
  void TrackTimerRewardCallback(const std::string& json);
  void TrackRandomRewardSuccess(const std::string& json);
  void StartTimerRewardCallback(const std::string& json);
  void StartRandomRewardCallback(const std::string& json);
  void MSSuccess(const std::string& document);
  void MSFailure(const std::string& error);
  void TurntableConfig(const std::string& json);
  void TrackTurntableSuccess(const std::string& json);
  void TrackTurntableFailure(const std::string& error);
  void SignInConfig(const std::string& json);
  void TrackSignInSuccess(const std::string& json);
  void TrackSignInFailure(const std::string& ignored);
  void BusinessDataCallback(const std::string& json);

 private:
  template <class T>
  std::optional<T> Read(std::string_view message, const std::string& json);
  void ScratchSuccessMessage(std::string_view message, const std::string& json,
                             const CommonDelegate::ScratchSuccess& slot);
  void ScratchTrackMessage(std::string_view message, const std::string& json,
                           const CommonDelegate::ScratchTrackSuccess& slot);
  void TrackCallbackMessage(std::string_view message, const std::string& json,
                            const std::function<void(int32_t, int32_t)>& slot);

  Log& log_;
  NativeSdk* sdk_ = nullptr;
  SdkHost host_ = BUILD_SDK_HOST;
  SdkMessageQueue messages_;
  Connection frameWork_;
};

}  // namespace glorvin
