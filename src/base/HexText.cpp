/*
 * Turns all the digits into numbers first, then scales them to colour components by their count.
 */
#include "base/HexText.h"

namespace glorvin {

std::optional<Color> ParseHexColor(std::string_view digits) {
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  int d[8] = {};
  for (size_t i = 0; i < n; ++i) {
    d[i] = HexDigit(digits[i]);
    if (d[i] < 0) return std::nullopt;
  }
  if (n <= 4) return Color{d[0] / 15.f, d[1] / 15.f, d[2] / 15.f, n == 4 ? d[3] / 15.f : 1.f};
  // For "BA" the pair gives 11 * 16 + 10 = 186, and 186 / 255 is about 0.73.
  const auto byte = [&d](int i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.f; };
  return Color{byte(0), byte(2), byte(4), n == 8 ? byte(6) : 1.f};
}

}  // namespace glorvin
