#include "platform/InputQueue.h"

#include <algorithm>

#include "base/Runtime.h"
#include "platform/Screen.h"

namespace glorvin {

InputQueue::InputQueue(Runtime& runtime) : screen_(runtime.Get<Screen>()) {
  stage_ = runtime.OnFrame(FrameStage::PlatformEvents, [this] { pollers_.Emit(); });
}

void InputQueue::PushPointer(PointerAction action, int pointerId, Vec2 windowPosition) {
  PushScreenPointer(action, pointerId, screen_.Mapping().WindowToScreen(windowPosition));
}

void InputQueue::PushScreenPointer(PointerAction action, int pointerId, Vec2 screenPosition) {
  Event e;
  e.type = Event::Type::Pointer;
  e.action = action;
  e.pointerId = pointerId;
  e.position = screenPosition;
  Push(std::move(e));
}

void InputQueue::PushBackKey() {
  Event e;
  e.type = Event::Type::Back;
  Push(std::move(e));
}

void InputQueue::PushText(std::string utf8) {
  Event e;
  e.type = Event::Type::Text;
  e.text = std::move(utf8);
  Push(std::move(e));
}

void InputQueue::PushKey(Key key) {
  Event e;
  e.type = Event::Type::Key;
  e.key = key;
  Push(std::move(e));
}

void InputQueue::Push(Event e) {
  ++received_;
  if (e.type == Event::Type::Pointer && e.action != PointerAction::Move) {
    std::erase(pointersDown_, e.pointerId);
    if (e.action == PointerAction::Down) pointersDown_.push_back(e.pointerId);
  }
  queue_.push_back(std::move(e));
}

Connection InputQueue::AddPoller(std::function<void()> poll) { return pollers_.Connect(std::move(poll)); }

std::vector<InputQueue::Event> InputQueue::Collect() {
  std::vector<Event> events = std::move(queue_);
  queue_.clear();
  return events;
}

}  // namespace glorvin
