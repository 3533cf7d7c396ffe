#pragma once
// A small multicast signal: `Connect` returns a scoped connection that disconnects when it is
// destroyed (or on Disconnect()). Emitting walks a snapshot, so slots may connect or disconnect
// others (or themselves) while a signal is being emitted: a slot disconnected during an emit is not
// called later in that emit, a slot connected during it first runs on the next emit.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace glorvin {

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      disconnect_ = std::exchange(other.disconnect_, nullptr);
    }
    return *this;
  }
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto fn = std::exchange(disconnect_, nullptr)) fn();
  }
  // Leaves the slot connected for the signal's whole life.
  void Release() { disconnect_ = nullptr; }
  bool Connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  [[nodiscard]] Connection Connect(Slot slot) {
    const uint64_t id = state_->nextId++;
    state_->slots.push_back(std::make_shared<Entry>(Entry{id, std::move(slot), true}));
    std::weak_ptr<State> weak = state_;
    return Connection([weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  void Emit(Args... args) const {
    if (state_->slots.empty()) return;
    auto keepAlive = state_;
    const auto snapshot = state_->slots;
    for (const auto& entry : snapshot) {
      if (entry->connected) entry->slot(args...);
    }
  }

  bool Empty() const { return state_->slots.empty(); }
  size_t Size() const { return state_->slots.size(); }
  void Clear() {
    for (auto& e : state_->slots) e->connected = false;
    state_->slots.clear();
  }

 private:
  struct Entry {
    uint64_t id;
    Slot slot;
    bool connected;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> slots;
    uint64_t nextId = 1;
    void Remove(uint64_t id) {
      for (auto it = slots.begin(); it != slots.end(); ++it) {
        if ((*it)->id == id) {
          (*it)->connected = false;
          slots.erase(it);
          return;
        }
      }
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace glorvin
