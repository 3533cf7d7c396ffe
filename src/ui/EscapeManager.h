#pragma once
// The back-key stack, independent of the view stack: a screen that wants the back key pushes an
// action when it shows and pops it when it closes. In every frame whose events brought the back
// key (FrameStage::BackKey), the top action runs; it stays on the stack until its owner pops it.
// The popping side removes the last entry whoever pushed it, so pushes and pops must pair up.

#include <functional>
#include <vector>

#include "base/Signal.h"

namespace glorvin {

class EventSystem;
class Log;
class Runtime;

class EscapeManager {
 public:
  explicit EscapeManager(Runtime& runtime);
  static EscapeManager& Instance();

  static void AddEscape(std::function<void()> action);
  // Removes the last entry; nothing on an empty stack.
  static void RemoveEscape();

  // The per-frame check (the BackKey stage runs it).
  void Check();

  // Bottom to top.
  std::vector<std::function<void()>> actions;

 private:
  EventSystem& events_;
  Log& log_;
  Connection stage_;
};

}  // namespace glorvin
