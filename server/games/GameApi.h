#pragma once
// The game server: start, finished and doubled of the four games this server runs, and the
// advertising statistics.

#include <string_view>

#include "server/context/ServerContext.h"
#include "server/context/Visitor.h"
#include "server/protocol/Outcome.h"

namespace glorvin::server {

class GameApi {
 public:
  enum class Step { Start, Finished, Doubled };

  explicit GameApi(ServerContext& context) : context_(context) {}

  // POST /api/v1/game/start, /finished, /doubled: a GameServerRequest naming its game.
  Outcome Play(Step step, const Visitor& visitor, const Json& request);
  // POST /api/v1/stat: a GameServerRequest with `stat`, recorded.
  Outcome Stat(const Visitor& visitor, const Json& request);

 private:
  ServerContext& context_;
};

}  // namespace glorvin::server
