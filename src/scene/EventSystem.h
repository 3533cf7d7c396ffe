#pragma once
// Input for the scene, a runtime service. Backends push pointer, key and text events into the
// platform's InputQueue as they arrive; they are delivered in FrameStage::PlatformEvents (the
// queue's pollers, such as the window's event pump, run first in that stage).
//
// Pointers (the mouse and each finger alike, by id), in screen pixels of the canvas:
//  - down: the top-most graphic hit (raycastTarget, not under a canvas group that lets hits
//    through, inside its masks; layers from the highest sorting order down, then reverse tree
//    order; rotation and scale count) picks the target; the nearest node from it upwards with an
//    enabled handler takes each kind of event. The down goes to the down handler (or, without one,
//    the click handler is remembered as the pressed node); the drag handler gets
//    InitializePotentialDrag.
//  - move: past dragThreshold from the press, the drag handler gets BeginDrag (the press is then
//    cancelled with an Up if it went to another node) and Drag from then on.
//  - up: Up to the pressed node; Click to it when the pointer comes up over a node whose click
//    handler is the pressed node and no other node took a drag; EndDrag to the drag handler.
// Keys: the back key (Escape, Android back) sets BackKeyDown() for the frame it is delivered in;
// text and editing keys go to the focused text entry (a TextInputTarget, the InputField).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Math.h"
#include "base/Ref.h"
#include "base/Signal.h"
#include "platform/InputQueue.h"
#include "scene/DrawOrder.h"
#include "scene/PointerEventData.h"
#include "scene/TextInputTarget.h"

namespace glorvin {

class Graphic;
class Node;
class Runtime;
class Scene;

class EventSystem {
 public:
  using PointerAction = InputQueue::PointerAction;
  using Key = InputQueue::Key;

  struct Hit {
    Node* node = nullptr;
    Graphic* graphic = nullptr;
  };

  explicit EventSystem(Runtime& runtime);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // In window pixels (converted with the screen's mapping when pushed).
  void PushPointer(PointerAction action, int pointerId, Vec2 windowPosition);
  // In screen pixels of the canvas (scripts, tests).
  void PushScreenPointer(PointerAction action, int pointerId, Vec2 screenPosition);
  void PushBackKey();
  void PushText(std::string utf8);
  void PushKey(Key key);

  // Runs before every delivery, in registration order.
  [[nodiscard]] Connection AddPoller(std::function<void()> poll);
  // Delivers what was pushed (the PlatformEvents stage calls it).
  void Deliver();

  bool BackKeyDown() const { return backKeyDown_; }

  // Every graphic under the point, top-most first; the top-most alone.
  std::vector<Hit> RaycastAll(Vec2 screenPosition);
  Hit Raycast(Vec2 screenPosition);
  // The nearest node from `node` upwards with an enabled component on an active node that takes
  // `event`.
  static Node* FindHandler(Node* node, PointerEvent event);

  // The field that takes typed text, if any. Focusing one ends the editing of the previous one.
  TextInputTarget* Focused() const;
  void SetFocus(TextInputTarget* field);
  // Whether the backend should deliver text input (an input field has the focus).
  bool WantsTextInput() const { return Focused() != nullptr; }

  bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }

  // Screen pixels a pointer travels from its press before a drag begins.
  float dragThreshold = 10;

 private:
  using Event = InputQueue::Event;

  void OnDown(int pointerId, Vec2 position);
  void OnMove(int pointerId, Vec2 position);
  void OnUp(int pointerId, Vec2 position);
  void Send(Node* node, PointerEvent event, PointerEventData& data);

  Runtime& runtime_;
  Scene& scene_;
  InputQueue& input_;
  std::map<int, PointerEventData> pointers_;
  std::vector<DrawOrderItem> order_;
  bool backKeyDown_ = false;
  Ref<TextInputTarget> focused_;
  Connection stage_;
};

}  // namespace glorvin
