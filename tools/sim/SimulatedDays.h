#pragma once
// The simulated side: player-days played through the game's real managers, each player in a
// runtime of its own (PlayerRuntime), the day rolled over between days as the game rolls it.
//
// The simulated player plays as much as the day allows: every play takes `playSeconds`, and a
// cool-down is waited out when it ends before midnight. The slot's free and video spins come
// before its token spins. Its token spins are counted twice: as many as the clock allows (tokens
// unlimited), and as many as the player's tokens pay for, the tokens being those the same
// player-day won in the other games plus the slot's own, on top of a leftover from earlier days
// taken as uniform between 0 and one spin's cost. A spin credits what the game credits
// (SlotReward::Payout); a scratch card pays its big prize (when it hits) in its own currency and
// its small prize in the small prize's currency.

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "sim/Amounts.h"
#include "sim/DayPlan.h"
#include "sim/PlayerRuntime.h"
#include "sim/StrategySimulator.h"

namespace glorvin {

// What one simulated player-day of one game gave.
struct PlayerDay : DayPlan {
  // The slot with its token spins paid as earned.
  double tokensEarned = 0;  // in the other games
  double earnedTokenPlays = 0;
  double earnedTokensSpent = 0;
  Amounts earnedRewards;
};

enum class SimGame { Scratch, Slot, Wheel, Box };

class SimulatedDays {
 public:
  // Player-days in player order, each player's days in order; the options' progress hears of each
  // player under `name`. `tokensEarned` (the slot only) holds the tokens the other games gave each
  // player-day, in the same order.
  static Result<std::vector<PlayerDay>> Play(SimGame game, std::string_view name, const std::string& gatewayReply,
                                             const StrategySimulator::Options& options,
                                             const std::vector<double>& tokensEarned,
                                             PlayerRuntime::ErrorLines& errors);
};

}  // namespace glorvin
