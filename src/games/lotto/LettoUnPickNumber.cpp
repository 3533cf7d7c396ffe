#include "games/lotto/LettoUnPickNumber.h"

#include <string>

#include "core/ColorConfig.h"
#include "games/lotto/LettoBallClick.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "ui/ButtonClickHelper.h"

namespace glorvin {

void LettoUnPickNumber::ReadProperties(LettoUnPickNumber& ball, PropertyReader& reader) {
  reader.ReadComponent<UIImage>("bgImage", ball.bgImage);
  reader.ReadComponent<Text>("numText", ball.numText);
}

void LettoUnPickNumber::Start() {
  ButtonClickHelper::AddClickEvent(
      &GetNode(), [this](Node&) { LettoBallClicked(index, selected, ballType); }, Guard());
}

void LettoUnPickNumber::Init(int32_t number) {
  index = number;
  if (numText) numText->text = std::to_string(number);
}

void LettoUnPickNumber::Pick() {
  if (numText) numText->color = ColorConfig::white;
  if (bgImage) bgImage->color = ballType == BallType::RED ? ColorConfig::lettoRed : ColorConfig::lettoBlue;
  selected = true;
}

void LettoUnPickNumber::UnPick() {
  if (bgImage) bgImage->color = ColorConfig::lettoGray;
  if (numText) numText->color = ColorConfig::black;
  selected = false;
}

}  // namespace glorvin
