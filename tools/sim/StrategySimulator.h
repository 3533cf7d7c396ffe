#pragma once
// The operators' view of a strategy document: for each game, the plays a player gets per day
// (free, video, token), the cool-downs on the way, the coins, tokens and cash per play and per
// player-day, and the prizes one by one. Every day figure is computed two ways, side by side:
//
// - exactly (ExactModel): from the weights and a replica of the progress rules;
// - simulated (SimulatedDays): N player-days played through the real managers, standard errors
//   taken over player-days.
//
// A figure whose two columns differ by more than four standard errors gets a warning. A document
// the game would not take as written (DocumentCheck) is not run.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "sim/PrizeTables.h"
#include "wire/StrategyDocument.h"

namespace glorvin {

class StrategySimulator {
 public:
  struct Options {
    int32_t days = 1;
    int32_t players = 100;
    uint64_t seed = 1;
    int32_t playSeconds = 20;
    // Called as each game's players are played: the game, players done, players in all.
    std::function<void(std::string_view game, int32_t done, int32_t players)> progress;
  };

  // One figure both ways. `error` is the standard error of the simulated figure (0 when it
  // cannot vary between player-days, as the play counts).
  struct Figure {
    std::string name;
    double exact = 0;
    double simulated = 0;
    double error = 0;
    // The wheel: the least and the most one order of its prizes gives (exact).
    std::optional<std::pair<double, double>> spread;
  };

  struct GameReport {
    std::string game;
    std::string code;  // the business code
    std::string version;
    std::vector<std::string> notes;
    std::vector<Figure> figures;
    std::vector<PrizeTable> prizes;
    std::vector<std::string> warnings;
    const Figure* Find(std::string_view name) const;
  };

  // Figure names.
  static constexpr const char* FREE_PLAYS = "free plays/day";
  static constexpr const char* VIDEO_PLAYS = "video plays/day";
  static constexpr const char* TOKEN_PLAYS = "token plays/day";
  static constexpr const char* COOL_DOWNS = "cool-downs/day";
  static constexpr const char* COOL_DOWN_SECONDS = "cool-down s/day";
  static constexpr const char* TOKENS_EARNED = "tokens earned/day";
  static constexpr const char* TOKENS_SPENT = "tokens spent/day";
  static constexpr const char* COINS_PER_PLAY = "coins/play";
  static constexpr const char* TOKENS_PER_PLAY = "tokens/play";
  static constexpr const char* CASH_PER_PLAY = "cash/play";
  static constexpr const char* COINS_PER_DAY = "coins/player-day";
  static constexpr const char* TOKENS_PER_DAY = "tokens/player-day";
  static constexpr const char* CASH_PER_DAY = "cash/player-day";
  // The slot's figures with every token spin the clock allows, as if the player held the tokens.
  static constexpr const char* UNLIMITED = " (unlimited)";

  // A document in the gateway's form: its whole reply, the list document ({"items":[...]}) or the
  // bare list of items (the SDK's form). The error holds one problem a line. Members its records do
  // not know go to `unknownMembers` when it is given, else they fail the read.
  static Result<std::vector<StrategyItem>> ReadDocument(std::string_view text,
                                                        std::vector<std::string>* unknownMembers = nullptr);
  // Every problem that keeps the game from taking `document` as written (Run refuses such a one).
  static std::vector<std::string> Problems(const std::vector<StrategyItem>& document);
  // The four built-in strategies as a document, version "location".
  static std::vector<StrategyItem> BuiltInDocument();

  // The error of a document that does not pass DocumentCheck holds one problem a line.
  static Result<std::vector<GameReport>> Run(const std::vector<StrategyItem>& document, const Options& options);
  static std::string Format(const std::vector<GameReport>& reports, const Options& options);
  // A line for each figure of `report` whose columns differ by more than four standard errors.
  static std::vector<std::string> Disagreements(const GameReport& report);
};

}  // namespace glorvin
