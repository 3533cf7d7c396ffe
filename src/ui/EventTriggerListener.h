#pragma once
// Takes every pointer event of its node (drags included, so a parent scroll view does not get
// them) and raises onDown, onUp and onClick with the node.

#include "scene/Component.h"
#include "ui/VoidDelegate.h"

namespace glorvin {

class Node;

class EventTriggerListener final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "EventTriggerListener";

  EventTriggerListener();

  // The listener on `go`, added when it has none.
  static EventTriggerListener& Get(Node& go);

  VoidDelegateList onClick;
  VoidDelegateList onDown;
  VoidDelegateList onUp;

  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void OnPointerClick(PointerEventData&) override;
};

}  // namespace glorvin
