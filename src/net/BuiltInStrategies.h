#pragma once
// The strategies a game falls back to when the A/B document has its item but no usable strategy
// for it. They are read from assets/strategy/builtin.json, compiled in; their version is "location".

#include <string_view>

#include "wire/GameStrategies.h"

namespace glorvin {

class BuiltInStrategies {
 public:
  static constexpr const char* VERSION = "location";

  // 60 cards in deck order and 13 small prizes.
  static ScratchStrategy Scratch();
  // 18 prizes, in table order (the gateway shuffles them).
  static TurntableStrategy Turntable();
  static SlotStrategy Slot();
  static BoxStrategy Box();

  // The compiled-in document: one strategy per game, under "scratch", "turntable", "slot", "box".
  static std::string_view DocumentText();
};

}  // namespace glorvin
