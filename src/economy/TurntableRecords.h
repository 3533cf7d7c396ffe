#pragma once
// The wheel's progress as the wheel game reads it, and one spin's result.
//
// The wheel progress record is named TurntableProgress: the SDK layer already has a record called
// TurntableConfig (the SDK's own wheel configuration) in this namespace.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "wire/AccountRecords.h"
#include "wire/BaseData.h"
#include "wire/GameStrategies.h"
#include "wire/Record.h"
#include "wire/ReplyDecoder.h"

namespace glorvin {

struct TurntableProgress {
  std::optional<std::string> day;       // not set locally
  std::optional<std::string> lastTime;  // not set locally
  int32_t dailyTimes = 0;               // not set locally
  int32_t totalTimes = 0;               // not set locally
  int32_t leftTimes = 0;                // free spins left before the next video spin (0: this spin needs a video)
  int32_t leftTimesMotivate = 0;        // video spins still available today
  int32_t maxTimesMotivate = 0;         // video spins per day
  int32_t countdown = 0;                // seconds until the current video spin unlocks (0: unlocked)
  int32_t freeTimes = 0;                // free spins at the start of the day
  int32_t motivatedRate = 0;            // free spins granted by one video
  std::vector<TurntableItemStrategy> configs;
  GLORVIN_RECORD(TurntableProgress, GV_FIELD(day), GV_FIELD(lastTime), GV_FIELD(dailyTimes), GV_FIELD(totalTimes),
                 GV_FIELD(leftTimes), GV_FIELD(leftTimesMotivate), GV_FIELD(maxTimesMotivate), GV_FIELD(countdown),
                 GV_FIELD(freeTimes), GV_FIELD(motivatedRate), GV_FIELD(configs))
};

struct TurntableData : BaseData {
  std::optional<AssetsData> rewardData;  // none when no prize could be drawn
  std::optional<TurntableProgress> configData;
  GLORVIN_RECORD_DERIVED(TurntableData, BaseData, GV_FIELD(rewardData), GV_FIELD(configData))

  // Fills the two members from a server reply's JSON texts (`curStatus`, `uaStatus`), where given.
  Result<void> Handle() {
    if (!curStatus.empty()) {
      Result<AssetsData> reward = DecodeReply<AssetsData>(curStatus);
      if (!reward) return Error{"curStatus: " + reward.ErrorText()};
      rewardData = std::move(*reward);
    }
    if (!uaStatus.empty()) {
      Result<TurntableProgress> config = DecodeReply<TurntableProgress>(uaStatus);
      if (!config) return Error{"uaStatus: " + config.ErrorText()};
      configData = std::move(*config);
    }
    return {};
  }
};

}  // namespace glorvin
