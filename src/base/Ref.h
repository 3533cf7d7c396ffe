#pragma once
// A checked, non-owning link to something that may go away first (a node, a component, a game
// view): Get() answers the target while it exists and nullptr once it has gone, so a callback,
// a registry or a view that outlives it never reaches a dead object.
//
// Made from a target that hands out its own guard (`Guard()`, a weak pointer that expires with
// it: see Lifetime), or from a pointer and the guard that says how long it lives. Two links are
// equal when they were made for the same target and the same life of it, gone or not.

#include <cstddef>
#include <memory>
#include <utility>

namespace glorvin {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) guard_ = target->Guard();
  }
  Ref(T* target, std::weak_ptr<const void> guard) : target_(target) {
    if (target) guard_ = std::move(guard);
  }

  T* Get() const { return guard_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }
  // The guard the link checks, for work that should end with the target.
  const std::weak_ptr<const void>& Guard() const { return guard_; }

  friend bool operator==(const Ref& a, const Ref& b) {
    return a.target_ == b.target_ && !a.guard_.owner_before(b.guard_) && !b.guard_.owner_before(a.guard_);
  }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> guard_;
};

}  // namespace glorvin
