#pragma once
// Hexadecimal digits, and colours written in them.

#include <optional>
#include <string_view>

#include "base/Math.h"

namespace glorvin {

// The value of a hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Red, green, blue and alpha, one digit each (3 or 4 digits) or two (6 or 8); opaque when the
// alpha is left out. nullopt for any other length or a character that is not a hexadecimal digit.
std::optional<Color> ParseHexColor(std::string_view digits);

}  // namespace glorvin
