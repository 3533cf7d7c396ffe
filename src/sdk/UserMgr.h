#pragma once
// The SDK's user services: install channel, login information, the A/B strategy document, the
// motivated-user flag, the SDK's own login and currency rate. Without the SDK none of them answers
// (IsMovivateUser answers true); desktop builds ask the strategy gateway themselves.

#include <string>

#include "sdk/bridge/CommonDelegate.h"

namespace glorvin {

class Controller;
class Runtime;

class UserMgr {
 public:
  explicit UserMgr(Runtime& runtime);
  static UserMgr& Instance();

  void GetChannel(CommonDelegate::ChannelInfo channelInfo);
  void GetLoginInfo(CommonDelegate::LoginInfo loginInfo);
  // `id`: the strategy ids joined by ","; `brzStr`: the extra-data JSON.
  void LoadMStrategy(const std::string& id, CommonDelegate::MStrategySuccess success,
                     CommonDelegate::MStrategyFailure failure);
  void LoadMStrategy(const std::string& id, const std::string& brzStr, CommonDelegate::MStrategySuccess success,
                     CommonDelegate::MStrategyFailure failure);
  bool IsMovivateUser();
  void SetLoginListener(CommonDelegate::LoginSuccess success, CommonDelegate::LoginFailure failure);
  void SetRateCallback(CommonDelegate::RateSuccess rateSuccess);
  void IsAbTestTargetUser(CommonDelegate::TargetSuccess targetSuccess);

 private:
  Controller& controller_;
};

}  // namespace glorvin
