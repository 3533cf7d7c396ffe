#pragma once
// The prize levels, a slide-in panel: per level its kind ("Cash" with the amount after "$" in the
// cash colour, "Tokens", "Coins") and what it takes, in the order of the lotto state's levels.

#include <vector>

#include "games/lotto/LettoSlidePanel.h"

namespace glorvin {

class Node;
class PropertyReader;
class Text;
struct AssetsData;

class LettoAboutPanel final : public LettoSlidePanel {
 public:
  static constexpr const char* TYPE_NAME = "LettoAboutPanel";

  // Set in the template, from the rows of the level list (each row's "type", "amount" and
  // "pattern").
  std::vector<Text*> typeTexts;
  std::vector<Text*> amountTexts;
  std::vector<Node*> patterns;

  void Show(const std::vector<AssetsData>& levels);
  using LettoSlidePanel::Show;

  static void ReadProperties(LettoAboutPanel& panel, PropertyReader& reader);
};

}  // namespace glorvin
