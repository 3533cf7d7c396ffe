#pragma once
// A claimed period's prizes in the reward view, one showing per kind: on OK the prize flies to
// its counter on the main screen (ten coins from the winning balls to the coin counter, a bill to
// the cash counter, a token to the token counter) and the counter's event is raised, and the
// next kind's showing follows once the flight is on its way. It needs nothing of the lotto view,
// so a prize still to show is shown even when the player has left the lotto meanwhile.

#include <vector>

#include "base/Math.h"
#include "games/lotto/LettoPrizes.h"

namespace glorvin {

class LettoPrizeView {
 public:
  // Between one kind's OK and the next kind's showing.
  static constexpr double NEXT_PRIZE_DELAY = 1.2;

  // `from`: where the coins start (world position).
  static void Show(std::vector<LettoPrize> prizes, Vec3 from);
  static void Fly(const LettoPrize& prize, Vec3 from);
};

}  // namespace glorvin
