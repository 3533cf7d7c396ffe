#pragma once
// What a pointer handler learns about one pointer (the mouse or one finger). Positions are in
// screen pixels of the canvas (origin bottom-left, y up).

#include <cstdint>

#include "base/Math.h"
#include "base/Ref.h"

namespace glorvin {

class Node;

// The pointer notifications a component can take, as bits (see Component::HandlePointer).
enum class PointerEvent : uint8_t {
  None = 0,
  Down = 1 << 0,
  Up = 1 << 1,
  Click = 1 << 2,
  InitializePotentialDrag = 1 << 3,
  BeginDrag = 1 << 4,
  Drag = 1 << 5,
  EndDrag = 1 << 6,
};
constexpr PointerEvent operator|(PointerEvent a, PointerEvent b) {
  return static_cast<PointerEvent>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(PointerEvent set, PointerEvent one) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(one)) != 0;
}

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;           // now
  Vec2 delta;              // since the previous notification of this pointer
  Vec2 pressPosition;      // where it went down
  Ref<Node> pointerEnter;  // the node hit by the last raycast
  Ref<Node> pointerPress;  // took the down (or, without a down handler, will take the click)
  Ref<Node> pointerClick;  // will take the click when the pointer comes up over it
  Ref<Node> pointerDrag;   // takes the drag notifications
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
};

}  // namespace glorvin
