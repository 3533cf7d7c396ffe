#pragma once
// The base of the game views (T is the game's own type). The view layer's game class derives
// from its view base and from BaseGame<T>; the game calls BaseGame<T>::Enter() first from its own
// Enter. `isRunning` is set by the game while a round is in progress, which keeps the registry
// from switching games.

#include <string>

#include "economy/GameManager.h"
#include "economy/IGame.h"
#include "economy/InstanceRegistry.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

template <class T>
class BaseGame : public IGame {
 public:
  BaseGame() = default;
  BaseGame(const BaseGame&) = delete;
  BaseGame& operator=(const BaseGame&) = delete;
  ~BaseGame() override {
    if (!Runtime::HasCurrent()) return;
    Runtime& runtime = Runtime::Current();
    if (auto* registry = runtime.Find<InstanceRegistry>()) registry->Clear<T>(this);
    if (auto* games = runtime.Find<GameManager>()) games->Forget(this);
  }

  // The game view that entered last, or null.
  static T* Instance() { return Runtime::Current().Get<InstanceRegistry>().Get<T>(); }

  bool isRunning = false;

  void Enter() override {
    Runtime& runtime = Runtime::Current();
    runtime.Get<InstanceRegistry>().Set<T>(static_cast<T*>(this), this);
    name_ = T::TYPE_NAME;
    runtime.Get<Log>().Debug("Enter " + name_);
  }
  void Exit() override {}
  std::string GetName() const override { return name_; }
  bool IsRunning() const override { return isRunning; }

 protected:
  std::string name_;
};

}  // namespace glorvin
