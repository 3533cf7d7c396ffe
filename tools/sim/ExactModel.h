#pragma once
// The exact side of the simulator: expectations from the weights, and each game's day played by a
// replica of the progress rules on the clock, without the managers. The simulated side plays the
// same day through the real managers; the two must agree.
//
// Where the exact figures are only the long-run ones: the slot's token spins paid as earned when
// the slot's own prizes pay tokens, or when the tokens earned come close to all the token spins the
// day allows (the figure is min(allowed, earned / cost), not the mean of the minimum); and a deck
// whose small-prize table has a zero amount (a card that draws it draws again at its next roll).

#include <cstdint>
#include <vector>

#include "sim/Amounts.h"
#include "sim/DayPlan.h"
#include "wire/GameStrategies.h"

namespace glorvin {

class ExactModel {
 public:
  // The chance of each prize under the walk "first prize whose running sum of positive weights is
  // >= a draw uniform over [0, S)". `lastWhenNone`: with no positive weight the last prize wins.
  static std::vector<double> DrawChances(const std::vector<int64_t>& weights, bool lastWhenNone);

  struct Slot {
    DayPlan plan;           // every token spin the clock allows
    Amounts perSpin;        // a spin that is not a hit pays nothing
    double ticketCost = 0;  // tokens per token spin
    bool tokenSpins = false;
  };
  static Slot SlotDay(const SlotStrategy& strategy, int64_t playSeconds);

  // The slot's token spins paid with tokens as they are earned: `tokensEarned` a day in the other
  // games, and what the slot's own spins pay in tokens.
  struct AsEarned {
    double tokenPlays = 0;
    double tokensSpent = 0;
    Amounts rewards;
  };
  static AsEarned SlotAsEarned(const Slot& slot, double tokensEarned);

  // Lowest and highest, currency by currency, over the orders the gateway's shuffle can give.
  struct Spread {
    Amounts low;
    Amounts high;
  };
  struct Wheel {
    DayPlan plan;
    Spread perPlay;
    Spread perDay;
  };
  static Wheel WheelDay(const TurntableStrategy& strategy, int64_t playSeconds);
  // What one spin pays on average over the orders, and its spread.
  static Amounts WheelSpin(const std::vector<TurntableItemStrategy>& prizes, bool first, Spread* spread);

  static DayPlan BoxDay(const BoxStrategy& strategy, int64_t playSeconds);
  static DayPlan ScratchDay(const ScratchStrategy& strategy);
};

}  // namespace glorvin
