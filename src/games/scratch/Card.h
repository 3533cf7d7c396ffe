#pragma once
// The face of one card of the stack (the game's `card`): the prize plate with the big prize's
// icon and amount, the themed face, the glow behind it in the theme's colour, and the scratchable
// cover over the symbol grid. It sits on the card's own transform ("card1" or "card2"), which
// the game moves between the front and the back of the stack.

#include <optional>
#include <string>

#include "base/Math.h"
#include "scene/Component.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

class Node;
class PropertyReader;
class Scratchers;
class Text;
class UIImage;

class Card final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "Card";
  static constexpr double TWEEN_DELAY = 0.1;
  static constexpr double TWEEN_MOVE = 0.2;
  static constexpr double TWEEN_SCALE = 0.5;

  UIImage* bgImage = nullptr;
  Scratchers* scratcher = nullptr;
  UIImage* iconImage = nullptr;
  std::string coinSprite;
  std::string moneySprite;
  Text* amountText = nullptr;
  Node* cover = nullptr;
  Node* layoutRectTransform = nullptr;
  // The themed face under the grid; it follows the cover's theme.
  UIImage* faceImage = nullptr;

  // The cover comes back, reset; with a card, the plate shows its big prize in the colour of the
  // theme drawn last.
  void ShowCover(const std::optional<GameServerLuckyScratch>& record);
  // Draws the next theme from the bag (ThemeBag) and puts its cover (and face) on.
  void RefreshCover();
  // Puts theme `n`'s cover (and face) on without drawing it from the bag.
  void WearTheme(int n);
  // Into place at the front (or back): y and scale, after a short delay.
  void Tween(Vec3 position, Vec3 scale);

  static void ReadProperties(Card& card, PropertyReader& reader);
};

}  // namespace glorvin
