/*
 * Walks from a node up through the enabled canvas groups to decide whether selectables there may
 * respond.
 */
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
      // Tested after fn, so a group that ignores its parents still counts itself.
      if (group.ignoreParentGroups) return;
    }
  }
}
}  // namespace

bool CanvasGroup::InteractableAt(const Node& node) {
  bool ok = true;
  // The assignment is also the result, so the walk stops at the first group that forbids
  // interaction.
  ForEachGroup(node, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

}  // namespace glorvin
