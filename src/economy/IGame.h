#pragma once
// A game view as the game registry sees it.

#include <string>

namespace glorvin {

class IGame {
 public:
  virtual ~IGame() = default;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
  virtual std::string GetName() const = 0;
  virtual bool IsRunning() const = 0;
  // The player chose this game again while it is open (its tab, for example).
  virtual void Reselect() {}
};

}  // namespace glorvin
