/*
 * Tracks presses and interactability and turns them into a tint. ApplyTint derives the colour
 * afresh from the current flags, so callers change the state first and then call it. It does
 * nothing while the control is inactive, which is why OnDisable resets the tint itself.
 */
#include "scene/widgets/Selectable.h"

#include "scene/CanvasGroup.h"
#include "scene/Graphic.h"
#include "scene/Node.h"

namespace glorvin {

Selectable::Selectable() { HandlePointer(PointerEvent::Down | PointerEvent::Up); }

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Drops a press in progress, so re-enabling does not bring the pressed tint back.
  if (!interactable) pressed_ = false;
  ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(GetNode()); }

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

// Not guarded by IsInteractable, so a press still ends if the control was blocked meanwhile.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetNode().GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  if (targetGraphic && transition == Transition::ColorTint) targetGraphic->stateTint = Color{1, 1, 1, 1};
}

void Selectable::Update() { ApplyTint(); }

void Selectable::ApplyTint() {
  if (!targetGraphic || transition != Transition::ColorTint || !IsActiveAndEnabled()) return;
  const Color c = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
  targetGraphic->stateTint = c * colorMultiplier;
}

}  // namespace glorvin
