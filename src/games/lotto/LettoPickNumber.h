#pragma once
// A ball of a ticket row: the pick panel's six ticket slots, the drawing panel's tickets and
// winning numbers, a history row. It shows a number on the blue or red ball of its own colour,
// grey on the empty ball while its ticket waits for the draw, or nothing (an empty slot, number
// -1). A matched ball carries a highlight ring.
//
// Only the pick panel's slots take taps (`clickable`): a tap on a ball of the tickets or of the
// history would otherwise give a number back to the ticket being filled behind them.

#include <cstdint>
#include <string>

#include "core/EventConst.h"
#include "scene/Component.h"

namespace glorvin {

class PropertyReader;
class Text;
class UIImage;

class LettoPickNumber final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "LettoPickNumber";
  static constexpr float HIGHLIGHT_FROM = 0.6f;
  static constexpr double HIGHLIGHT_TIME = 0.35;

  BallType ballType = BallType::BLUE;
  bool selected = false;
  // The number shown; -1 while empty.
  int32_t index = -1;
  bool clickable = false;
  // Set in the template.
  UIImage* bgImage = nullptr;
  Text* numText = nullptr;
  UIImage* flow = nullptr;
  std::string redSprite;
  std::string blueSprite;
  std::string unPickSprite;

  // Shows `number`; `isWait`: in the grey look of a ticket waiting for its draw.
  void Pick(int32_t number, bool isWait);
  void UnPick();
  // The highlight ring of a match drawn with `sprite`; an empty name takes it away.
  void SetHighlight(const std::string& sprite);
  bool Highlighted() const;

  static void ReadProperties(LettoPickNumber& ball, PropertyReader& reader);

 protected:
  void Start() override;
};

}  // namespace glorvin
