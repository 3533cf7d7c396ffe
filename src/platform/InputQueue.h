#pragma once
// Input as the host delivers it, a runtime service: backends push pointer, key and text events
// as they arrive (pointer positions in window pixels are turned into screen pixels with the
// screen's mapping when pushed). The pollers (the window's event pump) run first in
// FrameStage::PlatformEvents, whether or not anything consumes input; the scene's event system,
// made after the queue, then collects what they pushed in the same stage.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Math.h"
#include "base/Signal.h"

namespace glorvin {

class Runtime;
class Screen;

class InputQueue {
 public:
  enum class PointerAction { Down, Move, Up };
  enum class Key { Backspace, Enter };

  struct Event {
    enum class Type { Pointer, Back, Text, Key } type = Type::Pointer;
    PointerAction action = PointerAction::Down;
    int pointerId = 0;
    Vec2 position;  // screen pixels
    std::string text;
    Key key = Key::Enter;
  };

  explicit InputQueue(Runtime& runtime);
  InputQueue(const InputQueue&) = delete;
  InputQueue& operator=(const InputQueue&) = delete;

  void PushPointer(PointerAction action, int pointerId, Vec2 windowPosition);
  void PushScreenPointer(PointerAction action, int pointerId, Vec2 screenPosition);
  void PushBackKey();
  void PushText(std::string utf8);
  void PushKey(Key key);

  // Runs at the start of every FrameStage::PlatformEvents, in registration order.
  [[nodiscard]] Connection AddPoller(std::function<void()> poll);
  // Hands over everything pushed so far; what is pushed while the caller delivers waits for the
  // next collection.
  std::vector<Event> Collect();

  // Whether a text entry has the keyboard focus, so the backend should deliver typed text; set by
  // the layer that owns the focus.
  std::function<bool()> textInputWanted;
  bool WantsTextInput() const { return textInputWanted && textInputWanted(); }

  // Events pushed since the queue was made, and whether a pointer is held down: how the frame loop
  // tells a player at work from a resting screen.
  uint64_t Received() const { return received_; }
  bool AnyPointerDown() const { return !pointersDown_.empty(); }
  // Waits up to `seconds` for the host's next event without taking it (true: one is there), so a frame loop at rest
  // wakes at once for input; set by the backend that has events to wait on.
  std::function<bool(double seconds)> waitForEvent;

 private:
  void Push(Event e);

  Screen& screen_;
  uint64_t received_ = 0;
  std::vector<int> pointersDown_;
  std::vector<Event> queue_;
  Signal<> pollers_;
  Connection stage_;
};

}  // namespace glorvin
