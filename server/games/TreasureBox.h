#pragma once
// "GameOpenbox": a box that opens when its countdown has run out. The first one waits the plan's
// first countdown from the visitor's creation; each opening starts the next countdown, and every
// n-th opening of a day is behind a reward video. After the day's last box the countdown runs to
// the next day. An opening's reward may be doubled once.

#include <cstdint>
#include <optional>

#include "server/games/GameRules.h"

namespace glorvin::server {

class TreasureBox {
 public:
  explicit TreasureBox(GameRules& rules);

  Outcome Start();
  Outcome Finished();
  Outcome Doubled();

 private:
  GameServerData State() const;
  void Save();

  GameRules& rules_;
  int64_t day_ = 0;
  int32_t opened_ = 0;  // today
  int64_t nextOpenMs_ = 0;
  std::optional<GameServerAward> lastAward_;
  bool lastDoubled_ = false;
};

}  // namespace glorvin::server
