#pragma once
// The logic of the treasure-box button on the main screen: the box's waiting time counted down
// second by second, the idle wiggle when it can be opened, and the opening through the game
// server ("GameOpenbox"). The main screen draws the button from the state here (`onChanged` tells
// it to look again) and opens the two pop-ups through the hooks.
//
// Without box data (start-up could not load it) the button neither counts down nor wiggles, and a
// click asks the game server for the box's state instead of opening it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "core/Timer.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

class Runtime;

class TreasureManager {
 public:
  explicit TreasureManager(Runtime& runtime);
  TreasureManager(const TreasureManager&) = delete;
  TreasureManager& operator=(const TreasureManager&) = delete;
  static TreasureManager& Instance();

  std::optional<GameServerData> gameServerData;
  TimerHandle countdownTimer;

  // The button's look.
  bool boxActive = true;
  bool wiggling = false;
  bool countdownShown = false;
  std::string countdownText;
  std::function<void()> onChanged;
  // The unlock-by-video pop-up and the opened-box pop-up.
  std::function<void()> openVideoPopup;
  std::function<void()> openOpenedPopup;

  // Takes the box data (none keeps what is there) and refreshes the button.
  void GetProgress(std::optional<GameServerData> data);
  void Refresh();
  // Asks the game server to open the box; `completeCallback(success)` runs once.
  void OpenTreasure(std::function<void(bool success)> completeCallback);
  void OnBoxClicked();
  void ShowBox();
  void HideBox();

 private:
  void Tick();
  void EndCountdown();
  void Changed();

  Runtime& runtime_;
  Lifetime lifetime_;
};

}  // namespace glorvin
