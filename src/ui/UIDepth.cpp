#include "ui/UIDepth.h"

#include "scene/Canvas.h"
#include "scene/Node.h"
#include "scene/SpriteRenderer.h"

namespace glorvin {

void UIDepth::Start() {
  Node& node = GetNode();
  if (isUI) {
    Canvas* canvas = node.GetComponent<Canvas>();
    if (!canvas) canvas = &node.AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    return;
  }
  for (SpriteRenderer* renderer : node.GetComponentsInChildren<SpriteRenderer>()) renderer->sortingOrder = order;
}

}  // namespace glorvin
