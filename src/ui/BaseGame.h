#pragma once
// The base of the game views (T is the game's own type, which gives the runtime it belongs to:
// GetRuntime(), as every component does). The view layer's game class derives from its view base
// and from BaseGame<T>; the game calls BaseGame<T>::Enter() first from its own Enter. `isRunning`
// is set by the game while a round is in progress, which keeps the registry from switching games.
// The registry and T::Instance() hold the game through its GameGuard, so a game that goes leaves
// them by itself.

#include <string>

#include "base/Log.h"
#include "base/Runtime.h"
#include "economy/IGame.h"
#include "economy/InstanceRegistry.h"

namespace glorvin {

template <class T>
class BaseGame : public IGame {
 public:
  // The game view that entered last, or null.
  static T* Instance() { return Runtime::Current().Get<InstanceRegistry>().Get<T>(); }

  bool isRunning = false;

  void Enter() override {
    T& self = static_cast<T&>(*this);
    Runtime& runtime = self.GetRuntime();
    runtime.Get<InstanceRegistry>().Set<T>(&self, GameGuard());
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
