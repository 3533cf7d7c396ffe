#pragma once
// The game registry: keeps one game view open at a time. Entering a game closes the open one,
// unless that one is in the middle of a round or is the same game. The new view is opened first:
// a game that cannot be opened leaves the open one as it was.
//
// The view layer opens a game view through `openGame`: it builds the view from the template
// "Games/" + its type name, adds it to the root canvas and returns the view's game component.
// Game types name themselves with `static constexpr const char* TYPE_NAME`.

#include <functional>
#include <string>
#include <string_view>

#include "base/Ref.h"
#include "base/Signal.h"
#include "economy/IGame.h"

namespace glorvin {

class Runtime;

class GameManager {
 public:
  explicit GameManager(Runtime& runtime);
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;
  static GameManager& Instance();

  static constexpr const char* SCRATCH_GAME = "ScratchGame";
  static constexpr const char* SLOT_GAME = "SlotGame";
  static constexpr const char* TURNTABLE_GAME = "TurntableGame";
  static constexpr const char* LETTO_GAME = "LettoGame";

  // The open game; empty once it has gone.
  Ref<IGame> currentGame;
  std::function<IGame*(std::string_view gameType)> openGame;
  // A game was entered, by whichever caller (a tab, a pop-up's offer, a game leading to another).
  Signal<IGame&> onEntered;

  // The opened game view, or null when nothing was opened.
  template <class T>
  T* Enter() {
    return dynamic_cast<T*>(EnterByName(T::TYPE_NAME));
  }
  // The same by type name, for callers below the game layer (the ad-not-ready pop-up).
  IGame* EnterByName(std::string_view gameType);
  void ReturnLastGame() {}

 private:
  Runtime& runtime_;
};

}  // namespace glorvin
