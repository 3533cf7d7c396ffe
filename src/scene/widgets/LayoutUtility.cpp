/*
 * Answers what a node wants from a layout. An enabled LayoutElement is asked first and wins for
 * each value set to 0 or more; otherwise the preferred size is measured from the node's enabled
 * components. Measuring a layout group can ask its children in turn, so PreferredSize may walk
 * down through nested groups.
 */
#include "scene/widgets/LayoutUtility.h"

#include <algorithm>

#include "art/SpriteLibrary.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/widgets/LayoutElement.h"
#include "scene/widgets/LayoutGroup.h"

namespace glorvin {

namespace {
const LayoutElement* Element(const Node& node) {
  const LayoutElement* e = node.GetComponent<LayoutElement>();
  return e && e->IsEnabled() ? e : nullptr;
}
}  // namespace

bool LayoutUtility::IgnoresLayout(const Node& node) {
  const LayoutElement* e = Element(node);
  return e && e->ignoreLayout;
}

float LayoutUtility::PreferredSize(const Node& node, int axis) {
  if (const LayoutElement* e = Element(node)) {
    const float set = axis == 0 ? e->preferredWidth : e->preferredHeight;
    // Zero counts as set, so an element can make a node ask for no room.
    if (set >= 0) return set;
  }
  float size = 0;
  for (const auto& c : node.Components()) {
    if (!c->IsEnabled() || c->IsRemoved()) continue;
    if (const auto* group = dynamic_cast<const LayoutGroup*>(c.get())) {
      // Requests compete rather than add up: a text 120 wide and an image 64 wide on one node give
      // 120.
      size = std::max(size, group->PreferredSize(axis));
    } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
      const Vec2 p = text->PreferredSize(node.GetScene().Fonts());
      size = std::max(size, axis == 0 ? p.x : p.y);
    } else if (const auto* image = dynamic_cast<const UIImage*>(c.get())) {
      if (image->sprite && image->sprite->image) {
        size =
            std::max(size, static_cast<float>(axis == 0 ? image->sprite->image->width : image->sprite->image->height));
      }
    }
  }
  return size;
}

float LayoutUtility::MinSize(const Node& node, int axis) {
  if (const LayoutElement* e = Element(node)) {
    const float set = axis == 0 ? e->minWidth : e->minHeight;
    if (set >= 0) return set;
  }
  // A node with no set minimum therefore reports its preferred size, including one set on its
  // LayoutElement.
  return PreferredSize(node, axis);
}

float LayoutUtility::FlexibleSize(const Node& node, int axis) {
  if (const LayoutElement* e = Element(node)) {
    const float set = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (set >= 0) return set;
  }
  return 0;
}

}  // namespace glorvin
