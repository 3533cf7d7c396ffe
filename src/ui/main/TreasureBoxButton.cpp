/*
 * Draws the treasure box from the state TreasureManager holds and sends taps back to it, keeping
 * no countdown or wiggle state itself. Awake registers the button, gives it a layer and connects
 * Refresh to the manager's change signal; each change then redraws everything from the current
 * state.
 */
#include "ui/main/TreasureBoxButton.h"

#include "base/Runtime.h"
#include "economy/InstanceRegistry.h"
#include "economy/TreasureManager.h"
#include "fx/SnakeTweenObj.h"
#include "scene/Canvas.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "ui/ButtonClickHelper.h"
#include "ui/UIRaycaster.h"
#include "ui/ViewLayers.h"

namespace glorvin {

void TreasureBoxButton::ReadProperties(TreasureBoxButton& button, PropertyReader& reader) {
  reader.ReadComponent<UIImage>("boxImage", button.boxImage);
  reader.ReadComponent<Text>("countdownText", button.countdownText);
  reader.ReadNode("textBg", button.textBg);
  reader.ReadComponent<SnakeTweenObj>("snakeTweenObj", button.snakeTweenObj);
}

TreasureBoxButton* TreasureBoxButton::ins() {
  return Runtime::Current().Get<InstanceRegistry>().Get<TreasureBoxButton>();
}

TreasureManager& TreasureBoxButton::Manager() const { return GetScene().GetRuntime().Get<TreasureManager>(); }

void TreasureBoxButton::Awake() {
  GetScene().GetRuntime().Get<InstanceRegistry>().Set<TreasureBoxButton>(this, Guard());
  Node& node = GetNode();
  // A node that already has a Canvas keeps its own settings. Otherwise the new layer also gets a
  // raycaster, so that the separate canvas can receive taps.
  if (!node.GetComponent<Canvas>()) {
    Canvas& layer = node.AddComponent<Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = ViewLayers::TREASURE_BOX;
    node.AddComponent<UIRaycaster>();
  }
  changed_ = Manager().onChanged.Connect([this] { Refresh(); });
  ButtonClickHelper::AddClickEvent(
      &GetNode(), [](Node&) { TreasureManager::Instance().OnBoxClicked(); }, Guard());
  // Draws what the manager already holds, since changes made before the connection sent no signal
  // here.
  Refresh();
}

void TreasureBoxButton::OnDestroy() { changed_.Disconnect(); }

void TreasureBoxButton::Refresh() {
  const TreasureManager& manager = Manager();
  // The button may switch off its own node here. The connection lasts until OnDestroy, so a later
  // change can switch it on again.
  GetNode().SetActive(manager.boxActive);
  if (countdownText) {
    countdownText->GetNode().SetActive(manager.countdownShown);
    countdownText->text = manager.countdownText;
  }
  if (textBg) textBg->SetActive(manager.countdownShown);
  if (boxImage && manager.countdownShown) boxImage->material = ImageMaterial::None;
  if (snakeTweenObj) {
    // Compared with the running state, so that refreshes arriving while the box wiggles do not
    // start the motion again.
    if (manager.wiggling && !snakeTweenObj->issnake) snakeTweenObj->StartSnake();
    if (!manager.wiggling && snakeTweenObj->issnake) snakeTweenObj->StopSnake();
  }
}

}  // namespace glorvin
