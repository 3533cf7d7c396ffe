/*
 * Implements the scene tree's node: ownership and order of children, the active state, and the
 * rect transform. Sizes and matrices are not cached: each read recomputes them up the parent
 * chain, so a setter takes effect at the next read and deep nodes cost more. The active state is
 * cached instead, and RefreshActive() must run after anything that can change it. Component hooks
 * run from inside these methods and may alter the tree, so walks that call them copy or re-check
 * what they use.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "scene/Scene.h"

namespace glorvin {

namespace {
constexpr float RAD_TO_DEG = 57.29577951308232f;

Vec2 LerpVec(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Node::Node(Scene& scene, std::string name, uint64_t id) : scene_(scene), id_(id), name_(std::move(name)) {}

Node::~Node() {
  // Links to the node and its components go dead before any destructor below runs (a scene torn
  // down with its runtime runs no destroy hooks to end them).
  lifetime_.End();
  for (auto& c : components_) c->lifetime_.End();
  // Children first, then the components, without hooks: the scene ran them when it was time.
  children_.clear();
  // Balances the count taken in Attach(), and must read the traits before the components are
  // freed. Descendants did the same for theirs when children_ was cleared.
  for (auto& c : components_) {
    if (c->HasTrait(ComponentTrait::Layout)) --scene_.layoutComponents_;
  }
  components_.clear();
}

std::string Node::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

void Node::Destroy() { scene_.Destroy(this); }

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void Node::RefreshActive() {
  const bool should = activeSelf_ && !destroying_ && (parent_ ? parent_->activeInHierarchy_ : true);
  // Descendants were derived from this same value, so if it did not change nothing below can have
  // changed either. Switching on a node under an inactive parent therefore ends here.
  if (should == activeInHierarchy_) return;
  activeInHierarchy_ = should;
  // Hooks may reparent, add children or components, or flip this node again: walk by index and
  // re-check the state before each step.
  for (size_t i = 0; i < components_.size(); ++i) {
    // A hook that flipped this node has already run its own RefreshActive() over the subtree;
    // going on would apply a stale state.
    if (activeInHierarchy_ != should) return;
    components_[i]->Sync();
  }
  std::vector<Node*> kids;
  kids.reserve(children_.size());
  for (auto& c : children_) kids.push_back(c.get());
  for (Node* child : kids) {
    if (activeInHierarchy_ != should) return;
    // A child that a hook moved elsewhere was refreshed by its SetParent().
    if (child->parent_ == this) child->RefreshActive();
  }
}

void Node::SyncSubtree() {
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->Sync();
  std::vector<Node*> kids;
  kids.reserve(children_.size());
  for (auto& c : children_) kids.push_back(c.get());
  for (Node* child : kids) {
    if (child->parent_ == this) child->SyncSubtree();
  }
}

Node& Node::CreateChild(std::string name) { return scene_.CreateNode(std::move(name), this); }

std::vector<std::unique_ptr<Node>>& Node::Siblings() { return parent_ ? parent_->children_ : scene_.roots_; }

// `child` must be in children_. The caller receives ownership, and the active state is left as it
// was until someone refreshes it.
std::unique_ptr<Node> Node::Detach(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& p) { return p.get() == child; });
  assert(it != children_.end());
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void Node::Adopt(std::unique_ptr<Node> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_) {
    if (n == ancestor) return true;
  }
  return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  assert(parent != this && !(parent && parent->IsChildOf(this)) && "a node cannot become its own descendant");
  // Adopting an ancestor would make the tree own itself in a cycle, so builds without asserts
  // return unchanged.
  if (parent == this || (parent && parent->IsChildOf(this))) return;
  assert(!parent || &parent->scene_ == &scene_);
  if (parent == parent_) return;

  // Read before the move, because all three depend on the old parent chain.
  const Affine oldWorld = WorldMatrix();
  const float oldRotation = WorldRotation();
  const Vec2 oldScale = LossyScale();

  // Between here and the insertion below, this local pointer is the node's sole owner.
  std::unique_ptr<Node> self = scene_.TakeOut(this);
  if (parent) {
    parent->Adopt(std::move(self));
  } else {
    scene_.roots_.push_back(std::move(self));
  }

  if (worldPositionStays) {
    const Affine parentWorld = parent ? parent->WorldMatrix() : Affine{};
    // The old world origin, expressed in the new parent's space. SetLocalPosition() then subtracts
    // the new parent's anchor point, so the node must already be adopted.
    const Vec2 local = parentWorld.Inverse().Apply({oldWorld.e, oldWorld.f});
    SetLocalPosition({local.x, local.y, localZ_});
    if (parent) {
      localRotation_ = oldRotation - parent->WorldRotation();
      const Vec2 ps = parent->LossyScale();
      // A world scale of 2 under a parent scaled by 4 gives 0.5. A parent scaled to zero gives 0
      // instead of a division by zero.
      localScale_.x = ps.x != 0 ? oldScale.x / ps.x : 0;
      localScale_.y = ps.y != 0 ? oldScale.y / ps.y : 0;
    } else {
      localRotation_ = oldRotation;
      localScale_.x = oldScale.x;
      localScale_.y = oldScale.y;
    }
  }
  // Runs last, so hooks see the final parent and transform.
  RefreshActive();
}

int Node::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_.roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = Siblings();
  const int from = GetSiblingIndex();
  if (from < 0) return;
  // `to` is the final position, counted after removal: in A B C D, moving A to 2 leaves B C D and
  // inserts at 2, giving B C A D. Out-of-range indices go to the nearest end.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  std::unique_ptr<Node> self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

// Empty parts and "." are skipped, so "/a//b" equals "a/b" and an empty path returns this node;
// ".." climbs and fails above a root. The first name match at a level is final: there is no
// backtracking to a later sibling of the same name.
Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!at->parent_) return nullptr;
      at = at->parent_;
      continue;
    }
    const Node* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Node*>(at);
}

Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    // A child's whole subtree is searched before its next sibling, so a deep match can win over a
    // shallower one further on.
    if (Node* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

Vec2 Node::OffsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }

Vec2 Node::OffsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vec2{1 - pivot_.x, 1 - pivot_.y}); }

// Moves the lower-left corner and keeps OffsetMax(). With size 100, pivot 0.5 and position 0, the
// corners are -50 and 50; setting -30 gives size 80 and position 10, so the corners become -30 and
// 50.
void Node::SetOffsetMin(Vec2 v) {
  const Vec2 offset = v - OffsetMin();
  sizeDelta_ = sizeDelta_ - offset;
  anchoredPosition_ = anchoredPosition_ + Mul(offset, Vec2{1 - pivot_.x, 1 - pivot_.y});
}

// The mirror case: the position shifts by the pivot's share of the growth, which keeps OffsetMin()
// in place.
void Node::SetOffsetMax(Vec2 v) {
  const Vec2 offset = v - OffsetMax();
  sizeDelta_ = sizeDelta_ + offset;
  anchoredPosition_ = anchoredPosition_ + Mul(offset, pivot_);
}

// Solves the size formula for sizeDelta: in a parent 400 wide with anchors at 0.25 and 0.75, a
// width of 300 needs 300 - 200 = 100. A root has an empty parent rect, so its sizeDelta is the
// size itself.
void Node::SetSizeWithCurrentAnchors(int axis, float size) {
  const Vec2 parentSize = ParentRect().Size();
  if (axis == 0) {
    sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  }
}

Rect Node::ParentRect() const { return parent_ ? parent_->GetRect() : Rect{}; }

Vec2 Node::Size() const { return RectIn(ParentRect()).Size(); }

Rect Node::GetRect() const { return RectIn(ParentRect()); }

Rect Node::RectIn(const Rect& parentRect) const {
  const Vec2 size = Mul(parentRect.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
  // The pivot is the origin of local space: size 100 by 50 with pivot (0.5, 0) gives a rect
  // starting at (-50, 0).
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

namespace {
// The point in the parent's space that anchoredPosition is measured from. For a parent spanning
// -200 to 200, anchors 0.25 and 0.75 with pivot 0 give -200 + 400 * 0.25 = -100.
Vec2 AnchorReference(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
  return parentRect.Min() + Mul(parentRect.Size(), LerpVec(anchorMin, anchorMax, pivot));
}
}  // namespace

Vec3 Node::LocalPosition() const {
  if (!parent_) return {anchoredPosition_.x, anchoredPosition_.y, localZ_};
  const Vec2 p = AnchorReference(parent_->GetRect(), anchorMin_, anchorMax_, pivot_) + anchoredPosition_;
  return {p.x, p.y, localZ_};
}

void Node::SetLocalPosition(Vec3 p) {
  localZ_ = p.z;
  if (!parent_) {
    anchoredPosition_ = {p.x, p.y};
    return;
  }
  // Only the offset from the anchors is stored, so changing anchors, pivot or the parent's size
  // afterwards moves the node.
  anchoredPosition_ = Vec2{p.x, p.y} - AnchorReference(parent_->GetRect(), anchorMin_, anchorMax_, pivot_);
}

Affine Node::LocalMatrixIn(const Rect& parentRect) const {
  const Vec2 p =
      parent_ ? AnchorReference(parentRect, anchorMin_, anchorMax_, pivot_) + anchoredPosition_ : anchoredPosition_;
  // Writing the translation straight into e and f equals multiplying by a translation on the left,
  // so rotation and scale do not affect the position.
  Affine m = Affine::Rotate(localRotation_) * Affine::Scale(localScale_.x, localScale_.y);
  m.e = p.x;
  m.f = p.y;
  return m;
}

Affine Node::LocalMatrix() const { return LocalMatrixIn(ParentRect()); }

Affine Node::WorldMatrix() const { return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

Vec3 Node::WorldPosition() const {
  const Affine m = WorldMatrix();
  float z = 0;
  // Depth simply adds up along the chain; parent scale and rotation do not touch it.
  for (const Node* n = this; n; n = n->parent_) z += n->localZ_;
  return {m.e, m.f, z};
}

void Node::SetWorldPosition(Vec3 p) {
  float parentZ = 0;
  for (const Node* n = parent_; n; n = n->parent_) parentZ += n->localZ_;
  const Vec2 local = parent_ ? parent_->WorldMatrix().Inverse().Apply({p.x, p.y}) : Vec2{p.x, p.y};
  SetLocalPosition({local.x, local.y, p.z - parentZ});
}

float Node::WorldRotation() const {
  const Affine m = WorldMatrix();
  // atan2 yields -180 to 180, so a node turned by 270 degrees reads as -90.
  return std::atan2(m.b, m.a) * RAD_TO_DEG;
}

Vec2 Node::LossyScale() const {
  const Affine m = WorldMatrix();
  // The matrix columns are the transformed unit axes, so their lengths are the scales whatever the
  // rotation.
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  // A mirrored matrix keeps its sign on the x axis.
  return {(m.a * m.d - m.b * m.c) < 0 ? -sx : sx, sy};
}

void Node::GetWorldCorners(Vec2 corners[4]) const {
  const Affine m = WorldMatrix();
  const Rect r = GetRect();
  corners[0] = m.Apply({r.x, r.y});
  corners[1] = m.Apply({r.x, r.YMax()});
  corners[2] = m.Apply({r.XMax(), r.YMax()});
  corners[3] = m.Apply({r.XMax(), r.y});
}

Vec2 Node::ScreenToLocal(Vec2 screen) const { return WorldMatrix().Inverse().Apply(screen); }

void Node::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.node_ = this;
  if (c.HasTrait(ComponentTrait::Layout)) ++scene_.layoutComponents_;
  components_.push_back(std::move(component));
  // Runs last because the hooks need node_ and may add further components; `c` stays valid then,
  // as the list holds pointers.
  c.Sync();
}

void Node::RemoveComponent(Component& component) {
  if (component.node_ != this || component.removed_) return;
  // Set before Sync() so that the component counts as removed there. The flag also makes a second
  // call return early, so a component is queued once.
  component.removed_ = true;
  component.Sync();
  scene_.QueueRemoval(component);
}

}  // namespace glorvin
