#pragma once
// The current instance of each single-instance view or component type (a game view, the SDK's
// controller component): a runtime service, so that `T::Instance()` reaches the current runtime's
// instance and nothing lives in a static. Each instance removes itself when it goes away.

#include <algorithm>
#include <vector>

namespace glorvin {

class InstanceRegistry {
 public:
  // `owner` is the base subobject that registers the instance; it clears it again by that address,
  // since a destructor may no longer convert itself to T.
  template <class T>
  void Set(T* instance, const void* owner) {
    for (Entry& entry : entries_) {
      if (entry.key == Key<T>()) {
        entry.instance = instance;
        entry.owner = owner;
        return;
      }
    }
    entries_.push_back(Entry{Key<T>(), instance, owner});
  }
  template <class T>
  T* Get() const {
    for (const Entry& entry : entries_) {
      if (entry.key == Key<T>()) return static_cast<T*>(entry.instance);
    }
    return nullptr;
  }
  // Forgets the instance of T if `owner` registered the current one.
  template <class T>
  void Clear(const void* owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.key == Key<T>() && e.owner == owner; });
  }

 private:
  template <class T>
  struct Tag {
    static constexpr char tag = 0;
  };
  template <class T>
  static const void* Key() {
    return &Tag<T>::tag;
  }
  struct Entry {
    const void* key;
    void* instance;
    const void* owner;
  };
  std::vector<Entry> entries_;
};

}  // namespace glorvin
