#pragma once
// What one player-day of a game gives: its plays, its waits and what it pays.

#include "sim/Amounts.h"

namespace glorvin {

struct DayPlan {
  double free = 0;
  double video = 0;
  double token = 0;
  double coolDowns = 0;
  double coolDownSeconds = 0;
  double tokensSpent = 0;
  Amounts rewards;
  double Plays() const { return free + video + token; }
};

}  // namespace glorvin
