#include "sdk/MoneyUtils.h"

#include <utility>

#include "base/Runtime.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {

MoneyUtils::MoneyUtils(Runtime& runtime) : controller_(runtime.Get<Controller>()) {}

MoneyUtils& MoneyUtils::Instance() { return Runtime::Current().Get<MoneyUtils>(); }

void MoneyUtils::RewardTrack(int32_t num, const std::string& type, CommonDelegate::RewardTrackSuccess didSuccess) {
  controller_.rewardTrackSuccess = std::move(didSuccess);
  controller_.CallSdk(native_method::REWARD_TRACK, {num, type});
}

void MoneyUtils::CheckBalance(CommonDelegate::CheckBalanceSuccess didSuccess) {
  controller_.checkBalanceSuccess = std::move(didSuccess);
  controller_.CallSdk(native_method::CHECK_BALANCE);
}

void MoneyUtils::Withdraw(CommonDelegate::WithdrawSuccess didSuccess) {
  controller_.withdrawSuccess = std::move(didSuccess);
  controller_.CallSdk(native_method::WITHDRAW);
}

}  // namespace glorvin
