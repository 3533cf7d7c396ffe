#pragma once
// The flights of a confirmed reward to its counter on the main screen: cash (of either number) as
// one bill to the cash counter, slot tokens as one token to the token counter, coins as ten coins
// from where they were won to the coin counter. Every game's reward goes through here, so the
// counter each kind goes to, its icon and its sound are chosen in one place.
//
// Fly also tells the counter the usual way: cash with ADD_MONEY once its bill lands, tokens by the
// token counter as they land, coins with ADD_COIN at once (so the counter rolls while they fly);
// without the flights or the main screen the counter is told at once.

#include <functional>

#include "base/Math.h"
#include "wire/AssetType.h"

namespace glorvin {

class Node;

class RewardFlights {
 public:
  static constexpr int COIN_PIECES = 10;

  // The flight and the counter told.
  static void Fly(AssetType kind, Vec3 from);
  // Only the flight: `landed` runs once its last icon has landed. Coins start at `from`, bills and
  // tokens at their own start points. False, and `landed` never runs, when there is nothing to fly:
  // a kind without a flight, or no flights, main screen or counter.
  static bool Start(AssetType kind, Vec3 from, std::function<void()> landed = nullptr);
  // Raises the event of the counter `kind` goes to, for a caller that tells it itself.
  static void TellCounter(AssetType kind);
  // Coins from `from` onto the counter of `counter`'s kind (a big win's shower); false as above.
  static bool Shower(AssetType counter, Vec3 from);

 private:
  static Node* CounterOf(AssetType kind);
};

}  // namespace glorvin
