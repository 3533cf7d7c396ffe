#pragma once
// The back-key stack, independent of the view stack: a screen that wants the back key pushes an
// action when it shows and removes it when it closes. In every frame whose events brought the back
// key (FrameStage::BackKey), the top action runs; it stays on the stack until its owner removes it.
//
// RemoveEscape() takes off the last entry whoever pushed it, so its callers must pair pushes and
// pops. An owner that may close out of order (a drawer whose panels push entries of their own)
// holds an EscapeEntry instead, which removes exactly the entry it pushed.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Lifetime.h"
#include "base/Signal.h"

namespace glorvin {

class EventSystem;
class Log;
class Runtime;

class EscapeManager {
 public:
  explicit EscapeManager(Runtime& runtime);
  static EscapeManager& Instance();

  struct Entry {
    uint64_t id = 0;
    std::function<void()> action;
  };

  // Pushes `action`; the answer names the entry for RemoveEscape(id).
  static uint64_t AddEscape(std::function<void()> action);
  // Removes the last entry; nothing on an empty stack.
  static void RemoveEscape();
  // Removes the entry `id` wherever it stands; false when it is not on the stack.
  bool Remove(uint64_t id);
  bool Holds(uint64_t id) const;

  // The per-frame check (the BackKey stage runs it).
  void Check();

  // Bottom to top.
  std::vector<Entry> actions;

  std::weak_ptr<const void> Guard() const { return lifetime_.Guard(); }

 private:
  EventSystem& events_;
  Log& log_;
  uint64_t lastId_ = 0;
  Connection stage_;
  Lifetime lifetime_;
};

}  // namespace glorvin
