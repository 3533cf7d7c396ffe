#pragma once
// The event bus: screens tell each other that something happened without holding references.
// Listeners are keyed by an integer id; every id carries one argument signature, fixed by the
// first listener registered on it. A registration is identified by its handler: an object and a
// member function, a free function, or an explicit key with a callable. Registering the same
// handler twice makes it run twice; one StopListening removes its last registration.
//
// Every registration lives while the connection StartListening returns does: a listener keeps it
// as a member, so it stops listening when it goes, without a StopListening of its own. A
// registration removed during a trigger still runs in that trigger, except one whose connection
// was dropped (its owner may be gone).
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

#include "base/Signal.h"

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
  unsigned char method[sizeof(void(HandlerKey::*)()) * 2] = {};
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
  [[nodiscard]] Connection Add(int32_t id, detail::HandlerKey key, std::function<void(Args...)> fn) {
    const std::type_info& sig = typeid(void (*)(Args...));
    auto& listeners = state_->listeners;
    auto it = listeners.find(id);
    if (it != listeners.end() && !it->second.entries.empty() && *it->second.signature != sig) {
      throw EventException("Try to add not correct event " + std::to_string(id) + ". Current type is " +
                           it->second.signatureName + ", adding type is " + detail::SignatureName<Args...>() + ".");
    }
    Listener& l = listeners[id];
    l.signature = &sig;
    l.signatureName = detail::SignatureName<Args...>();
    const uint64_t serial = state_->nextSerial++;
    l.entries.push_back(std::make_shared<Entry>(
        Entry{serial, key, std::make_shared<std::function<void(Args...)>>(std::move(fn)), true}));
    std::weak_ptr<State> weak = state_;
    return Connection([weak, id, serial] {
      if (auto state = weak.lock()) state->Drop(id, serial);
    });
  }

  template <class... Args>
  void Remove(int32_t id, const detail::HandlerKey& key) {
    auto& listeners = state_->listeners;
    auto it = listeners.find(id);
    if (it == listeners.end()) return;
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
    if (l.entries.empty()) listeners.erase(it);
  }

  template <class... Args>
  void Trigger(int32_t id, Args... args) {
    auto& listeners = state_->listeners;
    auto it = listeners.find(id);
    if (it == listeners.end()) return;
    auto keepAlive = state_;
    const auto snapshot = it->second.entries;
    const std::type_info& sig = typeid(void (*)(Args...));
    const std::type_info* registered = it->second.signature;
    for (const auto& entry : snapshot) {
      if (*registered != sig) {
        throw EventException("TriggerEvent " + std::to_string(id) + " error: types of parameters are not match.");
      }
      if (!entry->connected) continue;
      auto& fn = *std::static_pointer_cast<std::function<void(Args...)>>(entry->fn);
      try {
        fn(args...);
      } catch (...) {
        // A listener's failure never reaches the code that raised the event.
      }
    }
  }

  bool HasListeners(int32_t id) const { return state_->listeners.count(id) != 0; }
  size_t ListenerCount(int32_t id) const {
    auto it = state_->listeners.find(id);
    return it == state_->listeners.end() ? 0 : it->second.entries.size();
  }

 private:
  struct Entry {
    uint64_t serial;
    detail::HandlerKey key;
    std::shared_ptr<void> fn;
    bool connected;
  };
  struct Listener {
    const std::type_info* signature = nullptr;
    std::string signatureName;
    std::vector<std::shared_ptr<Entry>> entries;
  };
  // Shared with the connections, which may outlive the controller.
  struct State {
    std::map<int32_t, Listener> listeners;
    uint64_t nextSerial = 1;
    void Drop(int32_t id, uint64_t serial) {
      auto it = listeners.find(id);
      if (it == listeners.end()) return;
      auto& entries = it->second.entries;
      for (auto e = entries.begin(); e != entries.end(); ++e) {
        if ((*e)->serial != serial) continue;
        (*e)->connected = false;
        entries.erase(e);
        break;
      }
      if (entries.empty()) listeners.erase(it);
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class EventCenter {
 public:
  static EventController& Controller();

  // An object and one of its member functions.
  template <class T, class... Args>
  [[nodiscard]] static Connection StartListening(int32_t id, T* object, void (T::*method)(Args...)) {
    return Controller().Add<Args...>(
        id, detail::MakeKey(object, method),
        std::function<void(Args...)>([object, method](Args... a) { (object->*method)(a...); }));
  }
  template <class T, class... Args>
  static void StopListening(int32_t id, T* object, void (T::*method)(Args...)) {
    Controller().Remove<Args...>(id, detail::MakeKey(object, method));
  }

  // A free function.
  template <class... Args>
  [[nodiscard]] static Connection StartListening(int32_t id, void (*fn)(Args...)) {
    return Controller().Add<Args...>(id, detail::MakeKey(nullptr, fn), std::function<void(Args...)>(fn));
  }
  template <class... Args>
  static void StopListening(int32_t id, void (*fn)(Args...)) {
    Controller().Remove<Args...>(id, detail::MakeKey(nullptr, fn));
  }

  // Any callable, identified by `key` (usually the owner's address).
  template <class... Args>
  [[nodiscard]] static Connection StartListening(int32_t id, const void* key, std::function<void(Args...)> fn) {
    return Controller().Add<Args...>(id, detail::MakeKey(key, nullptr), std::move(fn));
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
