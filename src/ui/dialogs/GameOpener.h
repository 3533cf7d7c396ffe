#pragma once
// How a pop-up opens a game on the player's behalf: as the main screen's button would, so that
// the game's tab is selected and its red dot follows. The screens install it; without it the
// game registry opens the game by itself.

namespace glorvin {

class GameOpener {
 public:
  virtual ~GameOpener() = default;
  virtual void OpenSlot() = 0;
  virtual void OpenWheel() = 0;
};

}  // namespace glorvin
