#include "sdk/ImpMgr.h"

#include <utility>

#include "base/Runtime.h"
#include "sdk/SampleDocuments.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {

ImpMgr::ImpMgr(Runtime& runtime) : controller_(runtime.Get<Controller>()) {}

ImpMgr& ImpMgr::Instance() { return Runtime::Current().Get<ImpMgr>(); }

void ImpMgr::TurntableConfig(CommonDelegate::TurntableConfigSuccess success,
                             CommonDelegate::TurntableConfigFailure failure) {
  controller_.turntableConfigSuccess = std::move(success);
  controller_.turntableConfigFailure = std::move(failure);
  if (controller_.HasSdk()) {
    controller_.CallSdk(native_method::GET_TURNTABLE_CONFIG);
  } else {
    controller_.TurntableConfig(sample_documents::TurntableConfig());
  }
}

void ImpMgr::TrackTurntable(CommonDelegate::TrackTurntableSuccess success,
                            CommonDelegate::TrackTurntableFailure failure) {
  controller_.trackTurntableSuccess = std::move(success);
  controller_.trackTurntableFailure = std::move(failure);
  if (controller_.HasSdk()) {
    controller_.CallSdk(native_method::TRACK_TURNTABLE);
  } else {
    controller_.TrackTurntableSuccess(sample_documents::TrackTurntable());
  }
}

void ImpMgr::SignInConfig(CommonDelegate::SignInConfigSuccess success, CommonDelegate::SignInConfigFailure failure) {
  controller_.signInConfigSuccess = std::move(success);
  controller_.signInConfigFailure = std::move(failure);
  if (controller_.HasSdk()) {
    controller_.CallSdk(native_method::GET_SIGN_IN_CONFIG);
  } else {
    controller_.SignInConfig(sample_documents::SignInConfig());
  }
}

void ImpMgr::TrackSignIn(CommonDelegate::TrackSignInSuccess success, CommonDelegate::TrackSignInFailure failure) {
  controller_.trackSignInSuccess = std::move(success);
  controller_.trackSignInFailure = std::move(failure);
  if (controller_.HasSdk()) {
    controller_.CallSdk(native_method::TRACK_SIGN_IN);
  } else {
    controller_.TrackSignInSuccess(sample_documents::TrackSignIn());
  }
}

void ImpMgr::loadBusinessData(const std::string& businessId, CommonDelegate::BusinessDataSuccess success,
                              CommonDelegate::BusinessDataFailure failure) {
  controller_.businessDataSuccess = std::move(success);
  controller_.businessDataFailure = std::move(failure);
  if (controller_.HasSdk()) {
    controller_.CallSdk(native_method::LOAD_BUSINESS_DATA, {businessId});
  } else {
    controller_.BusinessDataCallback(sample_documents::BusinessData());
  }
}

}  // namespace glorvin
