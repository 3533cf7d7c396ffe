#include "scene/CanvasGroup.h"

#include "scene/Node.h"

namespace glorvin {

namespace {
template <class Fn>
void ForEachGroup(const Node& node, Fn&& fn) {
  for (const Node* n = &node; n; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      if (!c->HasTrait(ComponentTrait::CanvasGroup) || !c->IsEnabled() || c->IsRemoved()) continue;
      const auto& group = static_cast<const CanvasGroup&>(*c);
      if (!fn(group)) return;
      if (group.ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const Node& node) {
  float alpha = 1;
  ForEachGroup(node, [&](const CanvasGroup& g) {
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

bool CanvasGroup::InteractableAt(const Node& node) {
  bool ok = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
  bool ok = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

}  // namespace glorvin
