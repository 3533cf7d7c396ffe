#pragma once
// Drag-scrolling of a content node inside a viewport (the scroll rect's own node unless set):
// the content follows the pointer, keeps moving after release with decaying inertia, and is held
// inside the viewport, either hard (Clamped) or with a rubber band that springs back (Elastic).
// Content smaller than the viewport rests where its pivot puts it (a top-pivoted list at the top).

#include "base/Math.h"
#include "base/Rect.h"
#include "base/Signal.h"
#include "scene/Component.h"

namespace glorvin {

class Node;

class ScrollRect final : public Component {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() {
    HandlePointer(PointerEvent::InitializePotentialDrag | PointerEvent::BeginDrag | PointerEvent::Drag |
                  PointerEvent::EndDrag);
  }

  Node* content = nullptr;
  Node* viewport = nullptr;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  // The share of the speed kept after one second.
  float decelerationRate = 0.135f;
  // The normalized position, after every change.
  Signal<Vec2> onValueChanged;

  Vec2 Velocity() const { return velocity_; }
  // 0 at the bottom (or left) end, 1 at the top (or right).
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);

  void OnInitializePotentialDrag(PointerEventData&) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData&) override;

 protected:
  void Update() override;

 private:
  Node& View() const;
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  Vec2 Offset(Vec2 delta) const;
  void SetContentPosition(Vec2 position);
  void SetNormalized(int axis, float value);
  float Normalized(int axis) const;

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 previous_{};
};

}  // namespace glorvin
