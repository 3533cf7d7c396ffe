/*
 * Looks up the tree for enabled canvases to tell whether a canvas is a root and which sorting
 * order its content takes.
 */
#include "scene/Canvas.h"

#include "scene/Node.h"

namespace glorvin {

namespace {
const Canvas* EnclosingCanvas(const Node& node) {
  for (const Node* n = node.Parent(); n; n = n->Parent()) {
    if (const Canvas* c = n->GetComponent<Canvas>(); c && c->IsEnabled()) return c;
  }
  return nullptr;
}
}  // namespace

bool Canvas::IsRootCanvas() const { return EnclosingCanvas(GetNode()) == nullptr; }

int Canvas::EffectiveSortingOrder() const {
  // A nested canvas with order 5 and no override, inside a root with order 2, gives 2.
  const Canvas* c = this;
  while (c && !c->IsLayer()) c = EnclosingCanvas(c->GetNode());
  return c ? c->sortingOrder : 0;
}

}  // namespace glorvin
