#pragma once
// "GameSignin": a calendar of the plan's days (seven by default). One claim per server day moves
// it on a day; after the last day the next claim starts it again. A claimed day may be doubled
// once, on the same day.

#include <cstdint>

#include "server/games/GameRules.h"

namespace glorvin::server {

class SigninCalendar {
 public:
  explicit SigninCalendar(GameRules& rules);

  Outcome Start();
  Outcome Finished();
  Outcome Doubled();

 private:
  GameServerSingin State() const;
  GameServerAward DayAward(int32_t position) const;
  void Save();

  GameRules& rules_;
  int32_t claimed_ = 0;      // days claimed in the current round of the calendar
  int64_t lastDay_ = -1;     // server day of the last claim
  int64_t doubledDay_ = -1;  // server day of the last doubling
  bool signedToday_ = false;
};

}  // namespace glorvin::server
