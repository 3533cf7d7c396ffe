#pragma once
// One back-key action an owner holds on the back-key stack: Push puts it on top, Pop removes
// exactly that entry wherever it stands now (entries pushed after it stay), and the owner going
// away removes it too. So a drawer that closes with a panel open takes off its own entry and the
// panel's goes with the panel, leaving the stack as it was before the drawer opened.

#include <cstdint>
#include <functional>

#include "base/Ref.h"

namespace glorvin {

class EscapeManager;

class EscapeEntry {
 public:
  EscapeEntry() = default;
  ~EscapeEntry() { Pop(); }
  EscapeEntry(const EscapeEntry&) = delete;
  EscapeEntry& operator=(const EscapeEntry&) = delete;

  // Pushes `action` on the current runtime's stack; an entry already held stays where it is.
  void Push(std::function<void()> action);
  void Pop();
  // The entry is on the stack.
  bool Held() const;

 private:
  Ref<EscapeManager> manager_;
  uint64_t id_ = 0;
};

}  // namespace glorvin
