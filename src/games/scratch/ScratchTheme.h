#pragma once
// The art of the ten scratch-card themes by theme number (1 to 10), under the names the sprite
// library paints them by, and the few fixed images the cards use.

#include <string>
#include <vector>

namespace glorvin {

struct ScratchTheme {
  static constexpr int COUNT = 10;
  // The lucky symbol is number 0; the others, drawn grey, are 1 to 4.
  static constexpr int LUCKY_SYMBOL = 0;
  static constexpr int OTHER_SYMBOLS = 4;
  // The whole coin image of a coin prize, and the sprite of a prize of an unknown kind.
  static constexpr const char* JINBI = "icon/coin";
  static constexpr const char* COUPON = "icon/token";

  // "n/Scratchcard": the cover texture.
  static std::string Cover(int n) { return Prefix(n) + "/cover"; }
  // "n/k": symbol k of the theme.
  static std::string Symbol(int n, int k) { return Prefix(n) + "/symbol" + std::to_string(k); }
  // The card face in the theme's colour.
  static std::string Face(int n) { return Prefix(n) + "/card"; }
  // Every sprite a card dressed in theme n shows: its face, its cover and its symbols.
  static std::vector<std::string> Sprites(int n) {
    std::vector<std::string> names{Face(n), Cover(n)};
    for (int k = LUCKY_SYMBOL; k <= OTHER_SYMBOLS; ++k) names.push_back(Symbol(n, k));
    return names;
  }

 private:
  static std::string Prefix(int n) {
    if (n < 1 || n > COUNT) n = 1;
    return "scratch/theme" + std::to_string(n);
  }
};

}  // namespace glorvin
