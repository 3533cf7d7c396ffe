#pragma once
// What a manager will not play from its strategy, whatever the document says: a prize with a
// negative amount (it would be a debit), a prize in a currency the game does not know (it would
// count as nothing while the player is shown a prize), and a scratch deck with a negative number
// of extra cards or more than a day can hold. Each refused entry is taken out of the strategy and
// described in one line that names the entry and its member; the manager logs it with its game.
//
// Weights need no check: each is a 32-bit number (a larger one does not parse) and the managers add
// them up in 64 bits, which no list that fits in memory can overflow. Zero and negative weights
// are the documents' way of saying "never drawn".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/GameStrategyBase.h"
#include "wire/GameStrategies.h"

namespace glorvin {

class StrategyCheck {
 public:
  // A day's extra cards, like any day's list, stop here.
  static constexpr int32_t MAX_EXTRA_CARDS = GameStrategyBase::MAX_PROGRESS_ITEMS;

  static std::vector<std::string> Refuse(SlotStrategy& strategy);
  // The wheel's prizes are named by id: the gateway has shuffled them.
  static std::vector<std::string> Refuse(TurntableStrategy& strategy);
  static std::vector<std::string> Refuse(BoxStrategy& strategy);
  // Cards and small prizes; a card's own small-prize currency counts only when it has an amount
  // (a card without one draws its small prize from the table).
  static std::vector<std::string> Refuse(ScratchStrategy& strategy);

  // "GOLD", "LUCKY_SLOT" or "USD".
  static bool KnownCurrency(std::string_view code);
};

}  // namespace glorvin
