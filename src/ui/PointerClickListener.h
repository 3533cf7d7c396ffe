#pragma once
// Takes only the clicks of its node and raises onClick with it; drags go on to the nodes above
// (a list inside a scroll view stays scrollable).

#include "scene/Component.h"
#include "ui/VoidDelegate.h"

namespace glorvin {

class Node;

class PointerClickListener final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "PointerClickListener";

  PointerClickListener() { HandlePointer(PointerEvent::Click); }

  // The listener on `go`, added when it has none.
  static PointerClickListener& Get(Node& go);

  VoidDelegateList onClick;

  void OnPointerClick(PointerEventData&) override;
};

}  // namespace glorvin
