#pragma once
// The 3 x 3 symbol grid of a card, laid out from the game server's card: every cell a grey symbol
// of the card's theme, then 3 lucky symbols in colour when the big prize is won, else 1 or 2 and
// one cell (never a lucky one) showing the small prize.

#include <optional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "scene/Component.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

class CardItem;
class PropertyReader;

class CardLayout final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "CardLayout";
  static constexpr int CELLS = 9;
  static constexpr int LUCKY_ON_HIT = 3;
  // The amount colour of coin and token prizes.
  static constexpr Color COIN_COLOR{0.80f, 0.36f, 0.0f, 1.0f};

  std::string coinSprite;
  std::string couponSprite;
  std::string moneySprite;
  // The CardItems below the layout in template order, the grid's order, unless set before.
  std::vector<CardItem*> cardList;
  std::optional<GameServerLuckyScratch> scratcherCard;
  bool grayMat = false;  // "Default Grey" loaded
  CardItem* hitObj = nullptr;

  // Nothing happens without a card.
  void BeginLayout(const std::optional<GameServerLuckyScratch>& cardInfo);
  // The world position of the small-prize cell (the layout's own when there is none).
  Vec3 GetHitPos() const;

  // The cells of the last layout that show the lucky symbol, in cell order (0-based).
  std::vector<int> LuckyCells() const;

  static void ReadProperties(CardLayout& layout, PropertyReader& reader);

 protected:
  void Awake() override;
};

}  // namespace glorvin
