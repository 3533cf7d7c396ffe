#pragma once
// A scene node: name, active flag, children in sibling order (which is also their drawing order),
// components, and a rect transform laid out as in the common UI model:
//
//   size          = parentSize * (anchorMax - anchorMin) + sizeDelta
//   localPosition = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   rect          = (-pivot * size, size), in the node's own space
//   world         = parentWorld * translate(localPosition) * rotate(localRotation) * scale(localScale)
//
// World positions are screen pixels of the canvas, origin at the bottom left, y up. A root node has
// no parent rect: its localPosition is its anchoredPosition. A node belongs to one Scene, which owns
// the roots; a parent owns its children. Destroy is deferred to the end of the frame (the node stops
// being active at once), so a walk over the tree never sees a node vanish under it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Affine.h"
#include "base/Lifetime.h"
#include "base/Math.h"
#include "base/Rect.h"
#include "scene/Component.h"

namespace glorvin {

class Scene;

class Node {
 public:
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  Scene& GetScene() const { return scene_; }
  uint64_t Id() const { return id_; }
  // Expires when the node is destroyed.
  std::weak_ptr<const void> Guard() const { return lifetime_.Guard(); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Names from the root down, joined with '/'.
  std::string Path() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Destroy was asked for; the node goes away at the end of the frame.
  bool IsDestroying() const { return destroying_; }
  // Deferred: see Scene::Destroy.
  void Destroy();

  // Hierarchy.
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  // A new last child with the default rect transform.
  Node& CreateChild(std::string name);
  // Moves this node to the end of `parent`'s children (nullptr: a root of the scene). With
  // worldPositionStays the world position, rotation and scale are kept; otherwise the local layout.
  void SetParent(Node* parent, bool worldPositionStays = true);
  bool IsChildOf(const Node* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // "a/b/c" below this node, by names; the first match at each level.
  Node* Find(std::string_view path) const;
  // The first node of that name below this one, depth first.
  Node* FindDescendant(std::string_view name) const;

  // Rect transform.
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec3 LocalScale() const { return localScale_; }
  // Degrees about z, counter-clockwise on screen.
  float LocalRotation() const { return localRotation_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
  void SetPivot(Vec2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
  void SetLocalScale(Vec3 v) { localScale_ = v; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  // The lower-left and upper-right corners relative to the anchors.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  Vec2 Size() const;
  Rect GetRect() const;
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  Affine LocalMatrix() const;
  Affine WorldMatrix() const;
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  float WorldRotation() const;
  // The world scale, assuming no skew.
  Vec2 LossyScale() const;
  // Corners of the rect in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 corners[4]) const;
  Vec2 ScreenToLocal(Vec2 screen) const;
  // The parent's rect, or an empty one at the origin for a root.
  Rect ParentRect() const;
  // The same given the parent's rect, for walks that carry it down the tree.
  Rect RectIn(const Rect& parentRect) const;
  Affine LocalMatrixIn(const Rect& parentRect) const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    Attach(std::move(made));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->removed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // This node first, then its ancestors; inactive nodes only with includeInactive.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Node* n = this; n; n = n->parent_) {
      if (!includeInactive && !n->activeInHierarchy_) continue;
      if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // This node and its descendants, depth first in sibling order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  // Deferred like Destroy: disabled now, destroyed at the end of the frame.
  void RemoveComponent(Component& component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;

  Node(Scene& scene, std::string name, uint64_t id);

  void Attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy for this subtree and runs the hooks it calls for.
  void RefreshActive();
  // Runs the pending Awake/OnEnable hooks of this subtree, parents first.
  void SyncSubtree();
  // Removes `child` from this node's children and hands it over.
  std::unique_ptr<Node> Detach(Node* child);
  std::vector<std::unique_ptr<Node>>& Siblings();
  void Adopt(std::unique_ptr<Node> child);

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (c->removed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    for (const auto& child : children_) child->CollectInChildren<T>(found, includeInactive);
  }

  Scene& scene_;
  uint64_t id_;
  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool persistent_ = false;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  float localZ_ = 0;
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;

  Lifetime lifetime_;
};

}  // namespace glorvin
