/*
 * Flattens the scene into one list of items in drawing order, each with its world matrix, rect,
 * alpha and clip. Collect first has Discover gather sprites and canvas layers over the whole tree,
 * sorts each group, then writes the sprites and walks each layer with Emit. Enter derives a node's
 * state from its parent's, and both Emit and StateOf build on it, so a node gets the same
 * placement whichever way it is reached.
 */
#include "scene/DrawOrder.h"

#include <algorithm>

#include "scene/Canvas.h"
#include "scene/CanvasGroup.h"
#include "scene/Node.h"
#include "scene/RectMask.h"
#include "scene/Scene.h"
#include "scene/SpriteRenderer.h"

namespace glorvin {

namespace {

// What a node passes down. The two clips differ because a mask cuts its children but not the
// graphics on its own node.
struct State {
  Affine world;
  Rect rect;
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;  // for this node's own graphics
  bool childClipped = false;
  Rect childClip;  // for its children
};

Rect Intersect(const Rect& a, const Rect& b) {
  // Rects that do not meet give a size of 0, not a negative one: spans 0..10 and 20..30 give x 20,
  // width 0.
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The upright box around all four corners, since a turned rect has its extremes at any of them. A
// 10 x 10 square turned by 45 degrees gives a box about 14.1 wide.
Rect ScreenBounds(const Affine& m, const Rect& r) {
  const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.YMax()}), m.Apply({r.XMax(), r.YMax()}),
                     m.Apply({r.XMax(), r.y})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

State Enter(const Node& n, const State& parent) {
  State s;
  s.rect = n.RectIn(parent.rect);
  s.world = parent.world * n.LocalMatrixIn(parent.rect);
  s.alpha = parent.alpha;
  s.blocks = parent.blocks;
  // The parent's childClip becomes this node's clip, and a mask found below changes childClip
  // alone.
  s.clipped = parent.childClipped;
  s.clip = parent.childClip;
  s.childClipped = s.clipped;
  s.childClip = s.clip;
  for (const auto& c : n.Components()) {
    if (!c->IsEnabled() || c->IsRemoved()) continue;
    if (c->HasTrait(ComponentTrait::CanvasGroup)) {
      const auto& g = static_cast<const CanvasGroup&>(*c);
      // Under a parent alpha of 0.5, a group with alpha 0.5 gives 0.25, or 0.5 when it ignores the
      // groups above.
      if (g.ignoreParentGroups) {
        s.alpha = g.alpha;
        s.blocks = g.blocksRaycasts;
      } else {
        s.alpha *= g.alpha;
        s.blocks = s.blocks && g.blocksRaycasts;
      }
    } else if (c->HasTrait(ComponentTrait::Mask)) {
      const Rect box = ScreenBounds(s.world, s.rect);
      // Nested masks can only narrow the clip.
      s.childClip = s.childClipped ? Intersect(s.childClip, box) : box;
      s.childClipped = true;
    }
  }
  return s;
}

// The state of `n` computed from the root down.
State StateOf(const Node& n) {
  // Recurses up to the root and applies Enter on the way back, so the cost grows with the node's
  // depth.
  if (!n.Parent()) return Enter(n, State{});
  return Enter(n, StateOf(*n.Parent()));
}

const Canvas* EnabledCanvas(const Node& n) {
  for (const auto& c : n.Components()) {
    if (c->HasTrait(ComponentTrait::Canvas) && c->IsEnabled() && !c->IsRemoved())
      return static_cast<const Canvas*>(c.get());
  }
  return nullptr;
}

struct Entry {
  Node* node;
  Component* component;  // the sprite renderer, for sprites
  int order;
};

// Visits parents before children and siblings in order; the stable sorts in Collect rely on this
// to keep ties in tree order.
void Discover(Node& n, bool insideCanvas, std::vector<Entry>& layers, std::vector<Entry>& sprites) {
  if (!n.ActiveInHierarchy()) return;
  for (const auto& c : n.Components()) {
    if (c->HasTrait(ComponentTrait::SpriteRenderer) && c->IsEnabled() && !c->IsRemoved()) {
      sprites.push_back({&n, c.get(), static_cast<const SpriteRenderer&>(*c).sortingOrder});
    }
  }
  // The outermost canvas on a path starts a layer, and below it only those that override the
  // sorting do.
  if (const Canvas* canvas = EnabledCanvas(n); canvas && (!insideCanvas || canvas->overrideSorting)) {
    layers.push_back({&n, nullptr, canvas->sortingOrder});
    insideCanvas = true;
  }
  for (const auto& child : n.Children()) Discover(*child, insideCanvas, layers, sprites);
}

void Emit(Node& n, const State& parent, bool layerRoot, std::vector<DrawOrderItem>& out) {
  if (!n.ActiveInHierarchy()) return;
  if (!layerRoot) {
    // Such a canvas has its own entry from Discover, so walking into it here would list its
    // content twice. layerRoot exempts the canvas the walk starts from.
    if (const Canvas* canvas = EnabledCanvas(n); canvas && canvas->overrideSorting) return;
  }
  const State s = Enter(n, parent);
  bool hideOwn = false;
  for (const auto& c : n.Components()) {
    if (c->HasTrait(ComponentTrait::Mask) && c->IsEnabled() && !static_cast<const RectMask&>(*c).showMaskGraphic) {
      hideOwn = true;
    }
  }
  for (const auto& c : n.Components()) {
    if (!c->HasTrait(ComponentTrait::Graphic) || !c->IsEnabled() || c->IsRemoved()) continue;
    DrawOrderItem item;
    item.node = &n;
    item.component = c.get();
    item.world = s.world;
    item.rect = s.rect;
    item.alpha = s.alpha;
    item.blocksRaycasts = s.blocks;
    // A graphic hidden by its mask is still listed, marked as not drawn, and keeps its place in
    // the order.
    item.drawn = !hideOwn;
    item.clipped = s.clipped;
    item.clip = s.clip;
    out.push_back(item);
  }
  // Children follow their parent's graphics in the list, and so lie above them.
  for (const auto& child : n.Children()) Emit(*child, s, false, out);
}

}  // namespace

// Leaves component, blocksRaycasts and drawn at their defaults, as the item stands for the node
// and not for one graphic.
DrawOrderItem DrawOrder::Place(const Node& node) {
  const State s = StateOf(node);
  DrawOrderItem item;
  item.node = const_cast<Node*>(&node);
  item.world = s.world;
  item.rect = s.rect;
  item.alpha = s.alpha;
  item.clipped = s.clipped;
  item.clip = s.clip;
  return item;
}

void DrawOrder::Collect(Scene& scene, std::vector<DrawOrderItem>& out) {
  out.clear();
  std::vector<Entry> layers, sprites;
  for (const auto& root : scene.Roots()) Discover(*root, false, layers, sprites);
  const auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
  std::stable_sort(sprites.begin(), sprites.end(), byOrder);
  std::stable_sort(layers.begin(), layers.end(), byOrder);

  // Sprites go in before the layers whatever their numbers: a sprite of order 100 still precedes a
  // canvas of order 0.
  for (const Entry& e : sprites) {
    const State s = StateOf(*e.node);
    DrawOrderItem item;
    item.node = e.node;
    item.component = e.component;
    item.world = s.world;
    item.rect = s.rect;
    item.alpha = s.alpha;
    item.blocksRaycasts = false;
    item.clipped = s.clipped;
    item.clip = s.clip;
    out.push_back(item);
  }
  for (const Entry& e : layers) {
    // A nested layer is sorted apart from its parent canvas but still takes the alpha, clip and
    // placement of its ancestors.
    const State above = e.node->Parent() ? StateOf(*e.node->Parent()) : State{};
    Emit(*e.node, above, true, out);
  }
}

}  // namespace glorvin
