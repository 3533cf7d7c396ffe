#pragma once
// A game view as the game registry sees it. The registry holds the open game through GameGuard,
// which expires when the game goes, however it goes.

#include <memory>
#include <string>

#include "base/Lifetime.h"

namespace glorvin {

class IGame {
 public:
  IGame() = default;
  IGame(const IGame&) = delete;
  IGame& operator=(const IGame&) = delete;
  virtual ~IGame() = default;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
  virtual std::string GetName() const = 0;
  virtual bool IsRunning() const = 0;
  // The player chose this game again while it is open (its tab, for example).
  virtual void Reselect() {}

  std::weak_ptr<const void> GameGuard() const { return lifetime_.Guard(); }

 private:
  Lifetime lifetime_;
};

}  // namespace glorvin
