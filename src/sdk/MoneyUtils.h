#pragma once
// The SDK's balance tracking. Nothing answers without the SDK.

#include <cstdint>
#include <string>

#include "sdk/bridge/CommonDelegate.h"

namespace glorvin {

class Controller;
class Runtime;

class MoneyUtils {
 public:
  explicit MoneyUtils(Runtime& runtime);
  static MoneyUtils& Instance();

  void RewardTrack(int32_t num, const std::string& type, CommonDelegate::RewardTrackSuccess didSuccess);
  void CheckBalance(CommonDelegate::CheckBalanceSuccess didSuccess);
  void Withdraw(CommonDelegate::WithdrawSuccess didSuccess);

 private:
  Controller& controller_;
};

}  // namespace glorvin
