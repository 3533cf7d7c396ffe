#pragma once
// What the slot manager hands to the slot game: a spin's outcome and the state of its two spin
// buttons.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wire/BaseData.h"
#include "wire/Record.h"

namespace glorvin {

struct SlotReward {
  int32_t id = 0;  // the prize's symbol number, 1 to 9
  int32_t amount = 0;
  std::string currencyCode;
  int32_t awardType = 0;
  int32_t hit = 0;  // 1: the spin wins
  GLORVIN_RECORD(SlotReward, GV_FIELD(id), GV_FIELD(amount), GV_FIELD(currencyCode), GV_FIELD(awardType), GV_FIELD(hit))

  // What the spin credits. The player is credited only what the reels show: a spin that is not a
  // hit shows no winning line and pays nothing, although it carries the prize it drew.
  int32_t Payout() const { return hit == 1 ? amount : 0; }
};

// One spin button.
struct SlotInfo {
  static constexpr int32_t TYPE_VIDEO = 1;  // free and video spins
  static constexpr int32_t TYPE_TOKEN = 2;

  int32_t period = 0;  // never set
  int32_t type = 0;
  int32_t ticketCost = 0;
  std::string currencyCode;
  int32_t leftTimes = 0;  // spins left before the button changes state
  int32_t countdown = 0;  // seconds until the button is available again; 0 = none
  GLORVIN_RECORD(SlotInfo, GV_FIELD(period), GV_FIELD(type), GV_FIELD(ticketCost), GV_FIELD(currencyCode),
                 GV_FIELD(leftTimes), GV_FIELD(countdown))
};

struct SlotPrograss {
  std::optional<SlotReward> lasted;   // the spin just played
  std::vector<SlotInfo> list;         // the token button, then the free/video button
  int32_t freeFlag = 0;               // 1 while free spins remain before the first video spin
  std::optional<std::string> period;  // never set
  GLORVIN_RECORD(SlotPrograss, GV_FIELD(lasted), GV_FIELD(list), GV_FIELD(freeFlag), GV_FIELD(period))

  const SlotInfo* Find(int32_t type) const {
    for (const SlotInfo& info : list) {
      if (info.type == type) return &info;
    }
    return nullptr;
  }
};

struct SlotModel : BaseData {
  SlotReward reward;
  SlotPrograss prograss;
  GLORVIN_RECORD_DERIVED(SlotModel, BaseData, GV_FIELD(reward), GV_FIELD(prograss))
};

}  // namespace glorvin
