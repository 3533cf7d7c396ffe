#include "ui/main/TreasureBoxButton.h"

#include "base/Runtime.h"
#include "economy/TreasureManager.h"
#include "fx/SnakeTweenObj.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "ui/ButtonClickHelper.h"

namespace glorvin {

void TreasureBoxButton::ReadProperties(TreasureBoxButton& button, PropertyReader& reader) {
  reader.ReadComponent<UIImage>("boxImage", button.boxImage);
  reader.ReadComponent<Text>("countdownText", button.countdownText);
  reader.ReadNode("textBg", button.textBg);
  reader.ReadComponent<SnakeTweenObj>("snakeTweenObj", button.snakeTweenObj);
}

TreasureManager& TreasureBoxButton::Manager() const { return GetScene().GetRuntime().Get<TreasureManager>(); }

void TreasureBoxButton::Awake() {
  TreasureManager& manager = Manager();
  // Guarded: a button that has gone leaves a call that does nothing.
  manager.onChanged = [this, guard = Guard()] {
    if (!guard.expired()) Refresh();
  };
  ButtonClickHelper::AddClickEvent(
      &GetNode(), [](Node&) { TreasureManager::Instance().OnBoxClicked(); }, Guard());
  Refresh();
}

void TreasureBoxButton::Refresh() {
  const TreasureManager& manager = Manager();
  GetNode().SetActive(manager.boxActive);
  if (countdownText) {
    countdownText->GetNode().SetActive(manager.countdownShown);
    countdownText->text = manager.countdownText;
  }
  if (textBg) textBg->SetActive(manager.countdownShown);
  if (boxImage && manager.countdownShown) boxImage->material = ImageMaterial::None;
  if (snakeTweenObj) {
    if (manager.wiggling && !snakeTweenObj->issnake) snakeTweenObj->StartSnake();
    if (!manager.wiggling && snakeTweenObj->issnake) snakeTweenObj->StopSnake();
  }
}

}  // namespace glorvin
