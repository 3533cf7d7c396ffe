/*
 * Shows one ball as either picked, with its number, or empty. Pick and UnPick change index and
 * selected together, and a click passes both on with the ball's type. The highlight ring is
 * independent of them.
 */
#include "games/lotto/LettoPickNumber.h"

#include "anim/Ease.h"
#include "core/ColorConfig.h"
#include "games/lotto/LettoBallClick.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "ui/ButtonClickHelper.h"
#include "ui/ViewTweens.h"

namespace glorvin {

void LettoPickNumber::ReadProperties(LettoPickNumber& ball, PropertyReader& reader) {
  reader.ReadComponent<UIImage>("bgImage", ball.bgImage);
  reader.ReadComponent<Text>("numText", ball.numText);
  reader.ReadComponent<UIImage>("flow", ball.flow);
  reader.Read("redSprite", ball.redSprite);
  reader.Read("blueSprite", ball.blueSprite);
  reader.Read("unPickSprite", ball.unPickSprite);
  reader.Read("clickable", ball.clickable);
}

void LettoPickNumber::Start() {
  // Read once, at the start; changing `clickable` later neither adds nor removes the click.
  if (!clickable) return;
  ButtonClickHelper::AddClickEvent(
      &GetNode(), [this](Node&) { LettoBallClicked(index, selected, ballType); }, Guard());
}

// Takes its colours from ballType, which must therefore be set beforehand. With `isWait` the ball
// looks unpicked behind a gray number, yet still counts as selected.
void LettoPickNumber::Pick(int32_t number, bool isWait) {
  const bool red = ballType == BallType::RED;
  index = number;
  selected = true;
  if (numText) {
    numText->GetNode().SetActive(true);
    numText->text = std::to_string(number);
    numText->color = isWait ? ColorConfig::gray : red ? ColorConfig::lettoBigRed : ColorConfig::lettoBigBlue;
  }
  if (bgImage) bgImage->SetSprite(isWait ? unPickSprite : red ? redSprite : blueSprite);
}

void LettoPickNumber::UnPick() {
  if (numText) numText->GetNode().SetActive(false);
  if (bgImage) bgImage->SetSprite(unPickSprite);
  // 0 is a number that can be picked, so -1 stands for none.
  index = -1;
  selected = false;
}

void LettoPickNumber::SetHighlight(const std::string& sprite) {
  if (!flow) return;
  Node& ring = flow->GetNode();
  // Stops an earlier pop that is still running, so that it does not go on scaling a ring that is
  // now hidden or popping anew.
  ViewTweens::Kill(ring);
  if (sprite.empty()) {
    ring.SetActive(false);
    return;
  }
  flow->SetSprite(sprite);
  ring.SetActive(true);
  ViewTweens::ScaleFrom(ring, HIGHLIGHT_FROM, 1, HIGHLIGHT_TIME, Ease::OutBack);
}

bool LettoPickNumber::Highlighted() const { return flow && flow->GetNode().ActiveSelf(); }

}  // namespace glorvin
