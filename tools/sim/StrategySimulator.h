#pragma once
// The operators' view of a strategy document: for each game, the plays a player gets per day
// (free, video, token), the cool-downs on the way, and the coins, tokens and cash per play and
// per player-day. Every figure is computed two ways:
//
// - exactly: from the weights (expected values) and a replica of the progress rules that plays
//   one day by the clock, without the managers;
// - simulated: N player-days played through the real managers, each player in a runtime of its
//   own with a manual clock, the desktop strategy path (the document served by an in-process
//   gateway) and the day roll-over between days.
//
// The simulated player plays as much as the day allows: every play takes `playSeconds`, a
// cool-down is waited out when it ends before midnight, and the slot's free and video spins come
// before its token spins, for which the player is assumed to hold enough tokens. A slot spin
// credits its prize only when it hits; a scratch card pays its big prize (when it hits) in its
// own currency and its small prize in the small prize's currency.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wire/StrategyDocument.h"
#include "base/Result.h"

namespace glorvin {

class StrategySimulator {
 public:
  struct Options {
    int32_t days = 1;
    int32_t players = 100;
    uint64_t seed = 1;
    int32_t playSeconds = 20;
  };

  // One figure both ways. `error` is the standard error of the simulated figure (0 when it
  // cannot vary between player-days, as the play counts).
  struct Figure {
    std::string name;
    double exact = 0;
    double simulated = 0;
    double error = 0;
  };

  struct GameReport {
    std::string game;
    std::string version;
    std::vector<Figure> figures;
    const Figure* Find(std::string_view name) const;
  };

  // Figure names.
  static constexpr const char* FREE_PLAYS = "free plays/day";
  static constexpr const char* VIDEO_PLAYS = "video plays/day";
  static constexpr const char* TOKEN_PLAYS = "token plays/day";
  static constexpr const char* COOL_DOWNS = "cool-downs/day";
  static constexpr const char* COOL_DOWN_SECONDS = "cool-down s/day";
  static constexpr const char* TOKENS_SPENT = "tokens spent/day";
  static constexpr const char* COINS_PER_PLAY = "coins/play";
  static constexpr const char* TOKENS_PER_PLAY = "tokens/play";
  static constexpr const char* CASH_PER_PLAY = "cash/play";
  static constexpr const char* COINS_PER_DAY = "coins/player-day";
  static constexpr const char* TOKENS_PER_DAY = "tokens/player-day";
  static constexpr const char* CASH_PER_DAY = "cash/player-day";

  // A document in the gateway's form: its whole reply ({"code":0,"data":{"data":"..."}}), the
  // list document ({"items":[...]}) or the bare list of items (the SDK's form).
  static Result<std::vector<StrategyItem>> ReadDocument(std::string_view text);
  // A document naming the four games without strategies, so that each takes its built-in one.
  static std::vector<StrategyItem> BuiltInDocument();

  static Result<std::vector<GameReport>> Run(const std::vector<StrategyItem>& document, const Options& options);
  static std::string Format(const std::vector<GameReport>& reports, const Options& options);
};

}  // namespace glorvin
