#pragma once
// A clickable control: onClick fires when a press is released over it while it is interactable.

#include "base/Signal.h"
#include "scene/widgets/Selectable.h"

namespace glorvin {

class Button final : public Selectable {
 public:
  Button() { HandlePointer(PointerEvent::Down | PointerEvent::Up | PointerEvent::Click); }

  Signal<> onClick;

  void OnPointerClick(PointerEventData&) override {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Emit();
  }
};

}  // namespace glorvin
