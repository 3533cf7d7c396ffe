#pragma once
// A ball of the pick panel's boards: its number on a grey ball, or white on the board's colour
// once chosen. The pick panel numbers the balls and sets their colour; a tap goes to the panel
// through the event bus (LettoBallClicked).

#include <cstdint>

#include "core/EventConst.h"
#include "scene/Component.h"

namespace glorvin {

class PropertyReader;
class Text;
class UIImage;

class LettoUnPickNumber final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "LettoUnPickNumber";

  BallType ballType = BallType::BLUE;
  bool selected = false;
  int32_t index = 0;
  // Set in the template.
  UIImage* bgImage = nullptr;
  Text* numText = nullptr;

  // The ball's number, shown as it is (0 is a number).
  void Init(int32_t number);
  void Pick();
  void UnPick();

  static void ReadProperties(LettoUnPickNumber& ball, PropertyReader& reader);

 protected:
  void Start() override;
};

}  // namespace glorvin
