#pragma once
// The box progress and a box's prize, as the box manager hands them out.

#include <cstdint>
#include <optional>
#include <string>

#include "wire/Record.h"

namespace glorvin {

struct BoxProgressModel {
  std::optional<std::string> day;
  std::optional<std::string> lastTime;
  int32_t countdown = 0;
  int32_t dailyTimes = 0;
  int32_t totalTimes = 0;
  int32_t boxes = 0;  // plays left before the next video play
  GLORVIN_RECORD(BoxProgressModel, GV_FIELD(day), GV_FIELD(lastTime), GV_FIELD(countdown), GV_FIELD(dailyTimes),
                 GV_FIELD(totalTimes), GV_FIELD(boxes))
};

struct BoxRewardModel {
  int32_t awardType = 0;
  std::string currencyCode;
  float amount = 0;
  GLORVIN_RECORD(BoxRewardModel, GV_FIELD(awardType), GV_FIELD(currencyCode), GV_FIELD(amount))
};

}  // namespace glorvin
