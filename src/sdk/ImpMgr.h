#pragma once
// The SDK's configuration services: the wheel and sign-in configurations and their tracking, and
// business data by id. Without the SDK every request is answered at once with a fixed sample
// document, through the controller's message operations.

#include <string>

#include "sdk/bridge/CommonDelegate.h"

namespace glorvin {

class Controller;
class Runtime;

class ImpMgr {
 public:
  explicit ImpMgr(Runtime& runtime);
  static ImpMgr& Instance();

  void TurntableConfig(CommonDelegate::TurntableConfigSuccess success, CommonDelegate::TurntableConfigFailure failure);
  void TrackTurntable(CommonDelegate::TrackTurntableSuccess success, CommonDelegate::TrackTurntableFailure failure);
  void SignInConfig(CommonDelegate::SignInConfigSuccess success, CommonDelegate::SignInConfigFailure failure);
  void TrackSignIn(CommonDelegate::TrackSignInSuccess success, CommonDelegate::TrackSignInFailure failure);
  void loadBusinessData(const std::string& businessId, CommonDelegate::BusinessDataSuccess success,
                        CommonDelegate::BusinessDataFailure failure);

 private:
  Controller& controller_;
};

}  // namespace glorvin
