#pragma once
// One cell of a card's 3 x 3 symbol grid: the symbol, the small prize's icon and amount, and the
// cell's background, which a lucky cell lights up. A lucky symbol bounces until the next layout
// (its BounceTween is added the first time it is needed).

#include "scene/Component.h"

namespace glorvin {

class BounceTween;
class PropertyReader;
class Text;
class UIImage;

class CardItem final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "CardItem";
  // A gentler bounce than an icon's default: the symbol stays inside its cell.
  static constexpr float BOUNCE_SCALE = 1.15f;
  static constexpr float BOUNCE_JUMP_Y = 12;

  UIImage* randomImage = nullptr;
  UIImage* rewardImage = nullptr;
  Text* rewardText = nullptr;
  UIImage* bgImage = nullptr;
  BounceTween* bounceTween = nullptr;

  // The lit background of a lucky cell; clearing it leaves the card's own cell showing.
  void SetBackgroundOverride(bool lit);
  bool HasBackgroundOverride() const;

  void PlayBounce();
  void StopBounce();
  bool IsBouncing() const;

  static void ReadProperties(CardItem& item, PropertyReader& reader);
};

}  // namespace glorvin
