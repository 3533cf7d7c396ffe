#pragma once
// The base of everything that sits on a node: images, texts, buttons, layout, and the game's own
// views and behaviours. Hooks, as the node's state changes:
//   Awake      once, when the component is added to an active node, or when its node first
//              becomes active; for a template, once the whole tree exists (parents first).
//   OnEnable   after Awake, and whenever the component becomes enabled on an active node;
//   OnDisable  when it stops being both (the node deactivated or destroyed, the component disabled).
//   Start      once, in the first view-hooks pass after it became active and enabled, before its
//              first Update.
//   Update     every frame while it is active and enabled.
//   OnDestroy  when the node (or the component) is destroyed, only for components that woke up.
// A hook that throws is written to the error log; the scene goes on.
//
// Pointer handlers are virtuals; a component declares which it takes with HandlePointer() in its
// constructor, so the event system finds handlers without calling into every component.

#include <cstdint>
#include <memory>

#include "base/Lifetime.h"
#include "scene/PointerEventData.h"

namespace glorvin {

class Node;
class Runtime;
class Scene;

// What the scene's own walks look for, as bits, so that drawing, hit-testing and layout need no
// casts over every component.
enum class ComponentTrait : uint8_t {
  Graphic = 1 << 0,
  Canvas = 1 << 1,
  CanvasGroup = 1 << 2,
  Mask = 1 << 3,
  Layout = 1 << 4,
  SpriteRenderer = 1 << 5,
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }
  Scene& GetScene() const;
  // The runtime the component's scene belongs to.
  Runtime& GetRuntime() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a node active in the hierarchy, and not removed.
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }
  bool IsRemoved() const { return removed_; }

  bool Handles(PointerEvent event) const { return Has(handled_, event); }
  bool HasTrait(ComponentTrait trait) const { return (traits_ & static_cast<uint8_t>(trait)) != 0; }

  // Expires when the component is destroyed: pass it to delays, tweens and callbacks.
  std::weak_ptr<const void> Guard() const { return lifetime_.Guard(); }

  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnInitializePotentialDrag(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}

  void HandlePointer(PointerEvent events) { handled_ = events; }
  void AddTrait(ComponentTrait trait) { traits_ |= static_cast<uint8_t>(trait); }

 private:
  friend class Node;
  friend class Scene;

  enum class Hook { Awake, OnEnable, OnDisable, Start, Update, OnDestroy };
  // Runs Awake/OnEnable/OnDisable as needed to match the node's and the component's state.
  void Sync();
  void Call(Hook hook);

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool notifiedEnabled_ = false;
  bool started_ = false;
  bool removed_ = false;
  bool destroyed_ = false;
  PointerEvent handled_ = PointerEvent::None;
  uint8_t traits_ = 0;
  Lifetime lifetime_;
};

}  // namespace glorvin
