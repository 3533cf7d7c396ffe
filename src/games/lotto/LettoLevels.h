#pragma once
// How the lotto's prize levels read on its panels. A level is an AssetsData: its currency code
// says the kind (the visitor's cash currency, "USD" or the login's own; "GOLD" coins; anything
// else slot tokens) and `amount` the prize. The local server names a level after what it takes,
// "<blue matches>+<0 or 1 red>" (`id`), which the panels draw as balls.

#include <cstddef>
#include <optional>
#include <string>

#include "wire/AssetType.h"

namespace glorvin {

class Node;
struct AssetsData;

class LettoLevels {
 public:
  static constexpr const char* CASH = "Cash";
  static constexpr const char* TOKENS = "Tokens";
  static constexpr const char* COINS = "Coins";

  struct Match {
    int blue = 0;
    bool red = false;
  };

  // Money, Coin or LuckSlot; `cashCode` is the visitor's currency.
  static AssetType KindOf(const AssetsData& level, const std::string& cashCode);
  // The how-to-play line: "match  =  $5", "match  =  3 tokens", "match  =  1000 coins".
  static std::string HowText(const AssetsData& level, const std::string& cashCode);
  // The prize-levels panel's columns: "Cash" and "$5", "Tokens" and "3", "Coins" and "1,000".
  static std::string TypeText(const AssetsData& level, const std::string& cashCode);
  static std::string AmountText(const AssetsData& level, const std::string& cashCode);
  // What a level takes, when its id says it ("3+0", "5+1").
  static std::optional<Match> MatchOf(const std::string& id);
  // Shows the first `blue` of the pattern's children named "b0".."b4" and its "r" when the
  // level's id says what it takes; leaves the pattern as it is otherwise.
  static void ShowMatch(Node* pattern, const AssetsData& level);

  // How many rows a panel fills: never more than either list holds.
  static size_t RowsOf(size_t texts, size_t levels) { return texts < levels ? texts : levels; }
};

}  // namespace glorvin
