#pragma once
// A token an owner keeps as a member so that the delays, routines and tweens it started end
// quietly once it is gone: pass `Guard()` when scheduling; destroying the owner (or calling
// `End()`) expires every guard taken from it.

#include <memory>

namespace glorvin {

class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  std::weak_ptr<const void> Guard() const { return token_; }
  // Expires the guards handed out so far; guards taken afterwards belong to a fresh token.
  void End() { token_ = std::make_shared<char>(0); }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

// True for a guard that names no owner at all, as opposed to one whose owner has gone: an empty
// weak pointer shares no control block with anything.
inline bool IsNoGuard(const std::weak_ptr<const void>& guard) {
  const std::weak_ptr<const void> empty;
  return !guard.owner_before(empty) && !empty.owner_before(guard);
}

}  // namespace glorvin
