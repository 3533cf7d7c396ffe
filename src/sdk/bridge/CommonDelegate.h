/*
 * Gives the callback slots in Controller their signatures for the answers that are not about
 * advertising. An SDK message reaches Controller as a name and a text; the operation of that name
 * either passes the text on or parses it into one of the records from SdkRecords.h, then calls the
 * slot with the arguments fixed here. Changing a parameter list therefore means changing the
 * operation that fills it and the listeners stored in the slot.
 */
#pragma once
// The answers of the SDK's non-advertising calls.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "sdk/bridge/SdkRecords.h"

namespace glorvin {

// Only a scope for aliases; it is never given data. Each alias is a std::function, so an empty one
// is a valid "nobody listens" value, which Controller tests before calling. Arguments taken by
// reference belong to the operation making the call, so a callback copies what it wants to keep.
// Several aliases are one and the same type, for example TurntableCallback and SigInCallback, so
// the compiler does not notice when two of them are swapped.
struct CommonDelegate {
  using DidAppStatus = std::function<void(const std::string& foregroundCode)>;
  using RewardTrackSuccess = std::function<void(const std::string& num)>;
  using RewardTrackFailure = std::function<void(const std::string& message)>;
  using CheckBalanceSuccess = std::function<void(const std::string& num)>;
  using CheckBalanceFailure = std::function<void(const std::string& message)>;
  using WithdrawSuccess = std::function<void(const std::string& message)>;
  using ScratchSuccess = std::function<void(int32_t cardNum, int32_t remainCardNum, int32_t extraNum,
                                            int32_t remainExtraNum, int32_t updateTime, const ScratchCardDate& card)>;
  using ScratchTrackSuccess = std::function<void(
      int32_t cardNum, int32_t remainCardNum, int32_t extraNum, int32_t remainExtraNum, int32_t amountCoins,
      int32_t rewardCoins, int32_t updateTime, const ScratchCardDate& current, const ScratchCardDate& next)>;
  using ScratchFailure = std::function<void()>;
  using LoginSuccess = std::function<void(const std::string& userId, const std::string& token)>;
  using LoginFailure = std::function<void(const std::string& code)>;
  using RateSuccess = std::function<void(const std::string& symbol, const std::string& currency, float rate)>;
  using TargetSuccess = std::function<void(bool isTargetUser)>;
  using LoginInfo = std::function<void(const std::string& loginJson)>;
  using ChannelInfo = std::function<void(const std::string& channel)>;
  using TurntableCallback = std::function<void(int32_t amountCoins, int32_t rewardCoins)>;
  using SigInCallback = std::function<void(int32_t amountCoins, int32_t rewardCoins)>;
  using TrackTimerRewardCallback = std::function<void(int32_t amountCoins, int32_t rewardCoins)>;
  using TrackRandomRewardSuccess = std::function<void(int32_t amountCoins, int32_t rewardCoins)>;
  using StartTimerRewardCallback = std::function<void(bool isCanReceive, bool isTrack, int64_t countDown)>;
  using StartRandomRewardCallback = std::function<void(const std::map<std::string, std::string>& coinMap)>;
  using MStrategySuccess = std::function<void(const std::string& data)>;
  using MStrategyFailure = std::function<void(const std::string& error)>;
  using TurntableConfigSuccess = std::function<void(const TurntableConfig& config)>;
  using TurntableConfigFailure = std::function<void()>;
  using TrackTurntableSuccess = std::function<void(const TrackTurntable& data)>;
  using TrackTurntableFailure = std::function<void(const std::string& error)>;
  using SignInConfigSuccess = std::function<void(const SignInConfig& config)>;
  using SignInConfigFailure = std::function<void()>;
  using TrackSignInSuccess = std::function<void(const TrackCallbackData& data)>;
  using TrackSignInFailure = std::function<void()>;
  using BusinessDataSuccess = std::function<void(const std::string& json)>;
  using BusinessDataFailure = std::function<void()>;
};

}  // namespace glorvin
