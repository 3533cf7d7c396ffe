/*
 * Answers game and statistics requests by parsing the body and either handing the step to the game
 * it names or storing the report. Rules and game objects are built for one request and dropped
 * with it, so they carry nothing over to the next. A body that does not parse is refused before
 * anything is stored. No lock is taken here, so the caller must hold the context's mutex.
 */
#include "server/games/GameApi.h"

#include "server/games/GameRules.h"
#include "server/games/RegistrationGame.h"
#include "server/games/ScratchDeck.h"
#include "server/games/SigninCalendar.h"
#include "server/games/TreasureBox.h"
#include "server/protocol/RequestShapes.h"
#include "wire/GameServerRequest.h"
#include "wire/ServerPaths.h"

namespace glorvin::server {
namespace {

// Needs nothing but the three methods by name, so the games need no common base class. The reply
// after the switch is reached only by a step value outside the enum.
template <class Game>
Outcome Run(Game& game, GameApi::Step step) {
  switch (step) {
    case GameApi::Step::Start: return game.Start();
    case GameApi::Step::Finished: return game.Finished();
    case GameApi::Step::Doubled: return game.Doubled();
  }
  return Outcome::Fail(reply_code::BAD_REQUEST, "unknown step");
}

}  // namespace

Outcome GameApi::Play(Step step, const Visitor& visitor, const Json& json) {
  Result<GameServerRequest> request = ReadRequest<GameServerRequest>(json);
  if (!request) return Outcome::Fail(reply_code::BAD_REQUEST, "game: " + request.ErrorText());
  GameRules rules(context_, visitor);
  const std::string& code = request->gameCode;
  if (code == server_paths::GAME_CODE_REGISTER) {
    // Does not go through Run(), since registration has no doubled step; that step is refused
    // here.
    RegistrationGame game(rules);
    if (step == Step::Start) return game.Start();
    if (step == Step::Finished) return game.Finished();
    return Outcome::Fail(reply_code::NOT_DOUBLABLE, "the registration award is not doubled");
  }
  if (code == server_paths::GAME_CODE_SIGNIN) {
    SigninCalendar game(rules);
    return Run(game, step);
  }
  if (code == server_paths::GAME_CODE_SCRATCH) {
    ScratchDeck game(rules);
    return Run(game, step);
  }
  if (code == server_paths::GAME_CODE_BOX) {
    TreasureBox game(rules);
    return Run(game, step);
  }
  return Outcome::Fail(reply_code::UNKNOWN_GAME, "this server does not run game \"" + code + "\"");
}

// Records what the client reports and moves no balance. The game code is stored as sent, without a
// check against the games Play() knows.
Outcome GameApi::Stat(const Visitor& visitor, const Json& json) {
  Result<GameServerRequest> request = ReadRequest<GameServerRequest>(json);
  if (!request) return Outcome::Fail(reply_code::BAD_REQUEST, "stat: " + request.ErrorText());
  if (!request->stat) return Outcome::Fail(reply_code::BAD_REQUEST, "stat: no stat");
  context_.db
      ->Prepare(
          "INSERT INTO stats(visitor_id, game_code, video, interstitial, stat_type, created_ms) "
          "VALUES (?, ?, ?, ?, ?, ?)")
      .Bind(visitor.id)
      .Bind(request->gameCode)
      .Bind(request->stat->video)
      .Bind(request->stat->interstitial)
      .Bind(request->stat->statType)
      .Bind(context_.clock.NowMs())
      .Run();
  return Outcome{};
}

}  // namespace glorvin::server
