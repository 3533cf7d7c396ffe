#pragma once
// The records the native SDK sends as JSON texts. Every member is optional on the wire: a missing
// one keeps its zero value.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace glorvin {

struct ScratchCardDate {
  std::string cardId;
  std::string title;
  bool isHit = false;
  int32_t cardAmount = 0;
  int32_t subAmount = 0;
  bool isLock = false;
  bool isExtra = false;
  GLORVIN_RECORD(ScratchCardDate, GV_FIELD(cardId), GV_FIELD(title), GV_FIELD(isHit), GV_FIELD(cardAmount),
                 GV_FIELD(subAmount), GV_FIELD(isLock), GV_FIELD(isExtra))
};

struct ScratchData {
  int32_t cardNum = 0;
  int32_t remainCardNum = 0;
  int32_t extraNum = 0;
  int32_t remainExtraNum = 0;
  int32_t updateTime = 0;
  int32_t amountCoins = 0;
  int32_t rewardCoins = 0;
  std::vector<ScratchCardDate> card;
  GLORVIN_RECORD(ScratchData, GV_FIELD(cardNum), GV_FIELD(remainCardNum), GV_FIELD(extraNum), GV_FIELD(remainExtraNum),
                 GV_FIELD(updateTime), GV_FIELD(amountCoins), GV_FIELD(rewardCoins), GV_FIELD(card))
};

struct TrackCallbackData {
  int32_t amountCoins = 0;
  int32_t rewardCoins = 0;
  GLORVIN_RECORD(TrackCallbackData, GV_FIELD(amountCoins), GV_FIELD(rewardCoins))
};

struct TimerCallbackData {
  bool isCanReceive = false;
  bool isTrack = false;
  int64_t countDown = 0;
  GLORVIN_RECORD(TimerCallbackData, GV_FIELD(isCanReceive), GV_FIELD(isTrack), GV_FIELD(countDown))
};

struct LoginCallbackData {
  std::string userId;
  std::string token;
  GLORVIN_RECORD(LoginCallbackData, GV_FIELD(userId), GV_FIELD(token))
};

struct RateCallbackData {
  std::string symbol;
  std::string currency;
  float rate = 0;
  GLORVIN_RECORD(RateCallbackData, GV_FIELD(symbol), GV_FIELD(currency), GV_FIELD(rate))
};

struct SignInConfigItem {
  int32_t days = 0;
  int32_t amount = 0;
  bool sign = false;
  bool today = false;
  GLORVIN_RECORD(SignInConfigItem, GV_FIELD(days), GV_FIELD(amount), GV_FIELD(sign), GV_FIELD(today))
};

struct SignInConfig {
  bool signToday = false;
  int32_t currentDay = 0;
  std::vector<SignInConfigItem> configs;
  GLORVIN_RECORD(SignInConfig, GV_FIELD(signToday), GV_FIELD(currentDay), GV_FIELD(configs))
};

struct TurntableConfigItem {
  std::string columnId;
  int32_t awardMax = 0;
  double chance = 0;
  GLORVIN_RECORD(TurntableConfigItem, GV_FIELD(columnId), GV_FIELD(awardMax), GV_FIELD(chance))
};

struct TurntableConfig {
  int32_t usedNum = 0;
  std::vector<TurntableConfigItem> mConfigs;
  GLORVIN_RECORD(TurntableConfig, GV_FIELD(usedNum), GV_FIELD(mConfigs))
};

struct TrackTurntable {
  std::string columnId;
  int32_t amountCoins = 0;
  int32_t rewardCoins = 0;
  GLORVIN_RECORD(TrackTurntable, GV_FIELD(columnId), GV_FIELD(amountCoins), GV_FIELD(rewardCoins))
};

}  // namespace glorvin
