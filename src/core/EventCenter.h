#pragma once
// The event bus: screens tell each other that something happened without holding references.
// Listeners are keyed by an integer id; every id carries one argument signature, fixed by the
// first listener registered on it. A registration is identified by its handler: an object and a
// member function, a free function, or an explicit key with a callable. Registering the same
// handler twice makes it run twice; one StopListening removes its last registration.
//
// EventCenter's static calls reach the EventController of the current runtime.

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace glorvin {

class Runtime;

class EventException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
std::string Demangle(const char* name);

template <class... Args>
std::string SignatureName() {
  std::string out = "Callback<";
  bool first = true;
  ((out += (first ? "" : ", ") + Demangle(typeid(Args).name()), first = false), ...);
  out += ">";
  return out;
}

// Who a registration belongs to: compared to find the registration to remove.
struct HandlerKey {
  const void* object = nullptr;
  unsigned char method[sizeof(void (HandlerKey::*)()) * 2] = {};
  friend bool operator==(const HandlerKey& a, const HandlerKey& b) {
    return a.object == b.object && std::memcmp(a.method, b.method, sizeof a.method) == 0;
  }
};

template <class M>
HandlerKey MakeKey(const void* object, M method) {
  static_assert(sizeof(M) <= sizeof(HandlerKey::method));
  HandlerKey key;
  key.object = object;
  std::memcpy(key.method, &method, sizeof(M));
  return key;
}
}  // namespace detail

class EventController {
 public:
  EventController() = default;

  template <class... Args>
  void Add(int32_t id, detail::HandlerKey key, std::function<void(Args...)> fn) {
    const std::type_info& sig = typeid(void (*)(Args...));
    auto it = listeners_.find(id);
    if (it != listeners_.end() && !it->second.entries.empty() && *it->second.signature != sig) {
      throw EventException("Try to add not correct event " + std::to_string(id) + ". Current type is " +
                           it->second.signatureName + ", adding type is " + detail::SignatureName<Args...>() + ".");
    }
    Listener& l = listeners_[id];
    l.signature = &sig;
    l.signatureName = detail::SignatureName<Args...>();
    l.entries.push_back(std::make_shared<Entry>(Entry{key, std::make_shared<std::function<void(Args...)>>(std::move(fn))}));
  }

  template <class... Args>
  void Remove(int32_t id, const detail::HandlerKey& key) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    Listener& l = it->second;
    if (!l.entries.empty() && *l.signature != typeid(void (*)(Args...))) {
      throw EventException("Remove listener " + std::to_string(id) + "\" failed, Current type is " + l.signatureName +
                           ", adding type is " + detail::SignatureName<Args...>() + ".");
    }
    for (auto e = l.entries.rbegin(); e != l.entries.rend(); ++e) {
      if ((*e)->key == key) {
        l.entries.erase(std::next(e).base());
        break;
      }
    }
    if (l.entries.empty()) listeners_.erase(it);
  }

  template <class... Args>
  void Trigger(int32_t id, Args... args) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    const auto snapshot = it->second.entries;
    const std::type_info& sig = typeid(void (*)(Args...));
    const std::type_info* registered = it->second.signature;
    for (const auto& entry : snapshot) {
      if (*registered != sig) {
        throw EventException("TriggerEvent " + std::to_string(id) + " error: types of parameters are not match.");
      }
      auto& fn = *std::static_pointer_cast<std::function<void(Args...)>>(entry->fn);
      try {
        fn(args...);
      } catch (...) {
        // A listener's failure never reaches the code that raised the event.
      }
    }
  }

  bool HasListeners(int32_t id) const { return listeners_.count(id) != 0; }
  size_t ListenerCount(int32_t id) const {
    auto it = listeners_.find(id);
    return it == listeners_.end() ? 0 : it->second.entries.size();
  }

 private:
  struct Entry {
    detail::HandlerKey key;
    std::shared_ptr<void> fn;
  };
  struct Listener {
    const std::type_info* signature = nullptr;
    std::string signatureName;
    std::vector<std::shared_ptr<Entry>> entries;
  };
  std::map<int32_t, Listener> listeners_;
};

class EventCenter {
 public:
  static EventController& Controller();

  // An object and one of its member functions.
  template <class T, class... Args>
  static void StartListening(int32_t id, T* object, void (T::*method)(Args...)) {
    Controller().Add<Args...>(id, detail::MakeKey(object, method),
                              std::function<void(Args...)>([object, method](Args... a) { (object->*method)(a...); }));
  }
  template <class T, class... Args>
  static void StopListening(int32_t id, T* object, void (T::*method)(Args...)) {
    Controller().Remove<Args...>(id, detail::MakeKey(object, method));
  }

  // A free function.
  template <class... Args>
  static void StartListening(int32_t id, void (*fn)(Args...)) {
    Controller().Add<Args...>(id, detail::MakeKey(nullptr, fn), std::function<void(Args...)>(fn));
  }
  template <class... Args>
  static void StopListening(int32_t id, void (*fn)(Args...)) {
    Controller().Remove<Args...>(id, detail::MakeKey(nullptr, fn));
  }

  // Any callable, identified by `key` (usually the owner's address).
  template <class... Args>
  static void StartListening(int32_t id, const void* key, std::function<void(Args...)> fn) {
    Controller().Add<Args...>(id, detail::MakeKey(key, nullptr), std::move(fn));
  }
  template <class... Args>
  static void StopListening(int32_t id, const void* key) {
    Controller().Remove<Args...>(id, detail::MakeKey(key, nullptr));
  }

  template <class... Args>
  static void TriggerEvent(int32_t id, Args... args) {
    Controller().Trigger<Args...>(id, args...);
  }
};

}  // namespace glorvin
