#pragma once
// The game's named colours, built from RGBA hexadecimal texts.

#include <array>

#include "base/Math.h"

namespace glorvin {

struct ColorConfig {
  static const Color white;
  static const Color black;
  static const Color gray;
  static const Color lettoGray;
  static const Color lettoBlue;
  static const Color lettoRed;
  static const Color lettoBigBlue;
  static const Color lettoBigRed;
  // Scratch-card cover colours by theme; entries 2 and 6 are the same colour.
  static const std::array<Color, 10> cardColors;
};

}  // namespace glorvin
