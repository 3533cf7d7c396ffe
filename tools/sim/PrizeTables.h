#pragma once
// Each game's prizes one by one, exactly from the weights: the chance to be drawn (a scratch card:
// to hit), the prize's share of what its table pays in the prize's currency, and flags on the
// prizes that the walk of the draw never reaches although they have a weight, and on those it
// skips although their weight is not zero.

#include <cstdint>
#include <string>
#include <vector>

#include "wire/GameStrategies.h"

namespace glorvin {

struct PrizeRow {
  std::string prize;  // where it sits in the strategy: "slots[5] id 6"
  std::string currency;
  double amount = 0;
  int64_t weight = 0;
  double chance = 0;     // the mean over the wheel's orders for the wheel
  double lowChance = 0;  // over the wheel's orders; the chance itself elsewhere
  double highChance = 0;
  double share = 0;
  std::string note;  // the flags, or a card's own small prize
};

struct PrizeTable {
  std::string title;
  bool byOrder = false;  // the chances move with the wheel's order
  std::vector<PrizeRow> rows;
};

class PrizeTables {
 public:
  static constexpr const char* NEVER_DRAWN = "never drawn";
  static constexpr const char* SKIPPED = "skipped: weight below 0";
  static constexpr const char* NEVER_WHEN_LAST = "never drawn when last in the wheel's order";
  static constexpr const char* DRAWN_WITHOUT_WEIGHTS = "drawn: no prize has a weight";

  static std::vector<PrizeTable> Slot(const SlotStrategy& strategy);
  static std::vector<PrizeTable> Wheel(const TurntableStrategy& strategy);
  static std::vector<PrizeTable> Box(const BoxStrategy& strategy);
  static std::vector<PrizeTable> Scratch(const ScratchStrategy& strategy);
};

}  // namespace glorvin
