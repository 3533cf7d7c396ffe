#pragma once
// A checked link to a component for anything that may outlive it (a parent view, a view kept by
// a per-run singleton, a callback): Get() answers the component while it exists, nullptr after.

#include <memory>

namespace glorvin {

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* component) : ptr_(component), guard_(component ? component->Guard() : std::weak_ptr<const void>{}) {}

  T* Get() const { return guard_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Is(const T* component) const { return component && Get() == component; }
  void Reset() { *this = ComponentRef(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> guard_;
};

}  // namespace glorvin
