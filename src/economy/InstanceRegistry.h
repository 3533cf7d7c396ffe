#pragma once
// The current instance of each single-instance view or component type (a game view, the SDK's
// controller component): a runtime service, so that `T::Instance()` reaches the current runtime's
// instance and nothing lives in a static. Each entry is a checked link: an instance that has gone
// reads as none, with nothing to undo when it goes.

#include <vector>

#include "base/Ref.h"

namespace glorvin {

class InstanceRegistry {
 public:
  // Replaces the current instance of T.
  template <class T>
  void Set(T* instance, std::weak_ptr<const void> guard) {
    Ref<void> link(instance, std::move(guard));
    for (Entry& entry : entries_) {
      if (entry.key == Key<T>()) {
        entry.instance = std::move(link);
        return;
      }
    }
    entries_.push_back(Entry{Key<T>(), std::move(link)});
  }
  template <class T>
  T* Get() const {
    for (const Entry& entry : entries_) {
      if (entry.key == Key<T>()) return static_cast<T*>(entry.instance.Get());
    }
    return nullptr;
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
    Ref<void> instance;
  };
  std::vector<Entry> entries_;
};

}  // namespace glorvin
