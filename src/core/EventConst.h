#pragma once
// Event ids of the event bus, each with one fixed argument signature (see EventCenter).

#include <cstdint>

namespace glorvin {

struct EventConst {
  static constexpr int32_t ADD_COIN = 1;         // ()
  static constexpr int32_t CARD_UNLOCKED = 2;    // ()
  static constexpr int32_t SLOT_NUM_CHANGE = 3;  // ()
  static constexpr int32_t ASSET_CHANGE = 4;     // () unused
  static constexpr int32_t ADD_MONEY = 5;        // ()
  static constexpr int32_t PICK_NUMBER = 6;      // (int32_t ball index)
  static constexpr int32_t UN_PICK_NUMBER = 7;   // (int32_t ball index, BallType)
};

// Colour of a lotto ball, carried by UN_PICK_NUMBER.
enum class BallType : int32_t { BLUE = 0, RED = 1 };

}  // namespace glorvin
