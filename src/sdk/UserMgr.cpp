#include "sdk/UserMgr.h"

#include <utility>

#include "base/Runtime.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {

UserMgr::UserMgr(Runtime& runtime) : controller_(runtime.Get<Controller>()) {}

UserMgr& UserMgr::Instance() { return Runtime::Current().Get<UserMgr>(); }

void UserMgr::GetChannel(CommonDelegate::ChannelInfo channelInfo) {
  controller_.channelInfo = std::move(channelInfo);
  controller_.CallSdk(native_method::GET_CHANNEL);
}

void UserMgr::GetLoginInfo(CommonDelegate::LoginInfo loginInfo) {
  controller_.loginInfo = std::move(loginInfo);
  controller_.CallSdk(native_method::GET_LOGIN_INFO);
}

void UserMgr::LoadMStrategy(const std::string& id, CommonDelegate::MStrategySuccess success,
                            CommonDelegate::MStrategyFailure failure) {
  controller_.mStrategySuccess = std::move(success);
  controller_.mStrategyFailure = std::move(failure);
  controller_.CallSdk(native_method::LOAD_MS, {id});
}

void UserMgr::LoadMStrategy(const std::string& id, const std::string& brzStr, CommonDelegate::MStrategySuccess success,
                            CommonDelegate::MStrategyFailure failure) {
  controller_.mStrategySuccess = std::move(success);
  controller_.mStrategyFailure = std::move(failure);
  controller_.CallSdk(native_method::LOAD_MS, {id, brzStr});
}

bool UserMgr::IsMovivateUser() { return controller_.CallSdkBool(native_method::IS_M_USER, {}, true); }

void UserMgr::SetLoginListener(CommonDelegate::LoginSuccess success, CommonDelegate::LoginFailure failure) {
  controller_.loginSuccess = std::move(success);
  controller_.loginFailure = std::move(failure);
  controller_.CallSdk(native_method::SET_LOGIN_LISTENER);
}

void UserMgr::SetRateCallback(CommonDelegate::RateSuccess rateSuccess) {
  controller_.rateSuccess = std::move(rateSuccess);
  controller_.CallSdk(native_method::SET_RATE_CALLBACK);
}

void UserMgr::IsAbTestTargetUser(CommonDelegate::TargetSuccess targetSuccess) {
  controller_.targetSuccess = std::move(targetSuccess);
  controller_.CallSdk(native_method::AB_TEST_TARGET_USER);
}

}  // namespace glorvin
