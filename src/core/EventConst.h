#pragma once
// Event ids of the event bus, each with one fixed argument signature (see EventCenter).

#include <cstdint>

#include "wire/AssetType.h"

namespace glorvin {

struct EventConst {
  static constexpr int32_t ADD_COIN = 1;         // ()
  static constexpr int32_t CARD_UNLOCKED = 2;    // ()
  static constexpr int32_t SLOT_NUM_CHANGE = 3;  // ()
  static constexpr int32_t ASSET_CHANGE = 4;     // () unused
  static constexpr int32_t ADD_MONEY = 5;        // ()
  static constexpr int32_t PICK_NUMBER = 6;      // (int32_t ball index)
  static constexpr int32_t UN_PICK_NUMBER = 7;   // (int32_t ball index, BallType)

  // The event after which the main screen shows the session's balance of `kind`; 0 for a kind
  // it does not show.
  static constexpr int32_t ForBalance(AssetType kind) {
    switch (kind) {
      case AssetType::Coin: return ADD_COIN;
      case AssetType::Money: return ADD_MONEY;
      case AssetType::LuckSlot: return SLOT_NUM_CHANGE;
      default: return 0;
    }
  }
};

// Colour of a lotto ball, carried by UN_PICK_NUMBER.
enum class BallType : int32_t { BLUE = 0, RED = 1 };

}  // namespace glorvin
