#pragma once
// "GameRegister": one registration award per visitor, reported as taken ever after.

#include "server/games/GameRules.h"

namespace glorvin::server {

class RegistrationGame {
 public:
  explicit RegistrationGame(GameRules& rules) : rules_(rules) {}

  Outcome Start();
  Outcome Finished();

 private:
  GameServerRegister State(bool taken) const;

  GameRules& rules_;
};

}  // namespace glorvin::server
