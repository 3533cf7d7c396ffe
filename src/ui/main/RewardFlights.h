#pragma once
// The flights of a confirmed reward to its counter on the main screen: cash as one bill to the
// cash counter (ADD_MONEY once it lands), slot tokens as one token to the token counter (which
// counts them as it lands), coins as ten coins from where they were won to the coin counter
// (ADD_COIN at once, so the counter rolls while they fly). Without the flights or the main screen
// the counter is told at once.

#include "base/Math.h"
#include "wire/AssetType.h"

namespace glorvin {

class RewardFlights {
 public:
  static constexpr int COIN_PIECES = 10;

  static void Fly(AssetType kind, Vec3 from);
};

}  // namespace glorvin
