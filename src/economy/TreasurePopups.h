#pragma once
// What the treasure-box button asks of the screens above the economy: the pop-up that unlocks
// the box by video, and the one that shows an opening the game server has granted (its reward is
// TreasureManager::gameServerData). The box's screens install it; without it a click that would
// open one leaves a debug line.

namespace glorvin {

class TreasurePopups {
 public:
  virtual ~TreasurePopups() = default;
  virtual void OpenVideoPopup() = 0;
  virtual void OpenOpenedPopup() = 0;
};

}  // namespace glorvin
