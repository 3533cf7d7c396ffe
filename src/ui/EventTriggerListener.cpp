#include "ui/EventTriggerListener.h"

#include "scene/Node.h"

namespace glorvin {

EventTriggerListener::EventTriggerListener() {
  HandlePointer(PointerEvent::Down | PointerEvent::Up | PointerEvent::Click | PointerEvent::InitializePotentialDrag |
                PointerEvent::BeginDrag | PointerEvent::Drag | PointerEvent::EndDrag);
}

EventTriggerListener& EventTriggerListener::Get(Node& go) {
  if (auto* found = go.GetComponent<EventTriggerListener>()) return *found;
  return go.AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerDown(PointerEventData&) {
  if (!onDown.Empty()) onDown.Emit(GetNode());
}

void EventTriggerListener::OnPointerUp(PointerEventData&) {
  if (!onUp.Empty()) onUp.Emit(GetNode());
}

void EventTriggerListener::OnPointerClick(PointerEventData&) {
  if (!onClick.Empty()) onClick.Emit(GetNode());
}

}  // namespace glorvin
