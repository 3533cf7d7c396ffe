#pragma once
// The logic of the treasure-box button on the main screen: the box's waiting time counted down
// second by second, the idle wiggle when it can be opened, and the opening through the game
// server ("GameOpenbox"). The main screen draws the button from the state here (`onChanged` tells
// it to look again); the box's pop-ups open through the installed TreasurePopups.
//
// The countdown keeps to the wall clock: it ends when the game server's wait has passed by the
// clock the rest of the game (and the server) reads, also when that clock moves on by more than
// the frames did. Without box data (start-up could not load it) the button neither counts down
// nor wiggles, and a click asks the game server for the box's state instead of opening it. An
// opening that fails says so and reads the box's state again, so the button shows what the
// server holds; a reward video watched for it stays watched until an opening succeeds.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/Signal.h"
#include "core/Timer.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

class Runtime;

class TreasureManager {
 public:
  static constexpr const char* OPEN_FAILED = "The box could not be opened. Please try again!";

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
  Signal<> onChanged;
  // The reward video the next opening needs has been watched.
  bool videoWatched = false;

  // Takes the box data (none keeps what is there) and refreshes the button.
  void GetProgress(std::optional<GameServerData> data);
  void Refresh();
  // Asks the game server to open the box; `completeCallback(success)` runs once.
  void OpenTreasure(std::function<void(bool success)> completeCallback);
  // Opens the box and, once the server has granted it, the opened-box pop-up.
  void OpenBox();
  // The unlock video was watched: the box opens without asking for another.
  void OnVideoWatched();
  void OnBoxClicked();
  void ShowBox();
  void HideBox();
  // An opening request is out.
  bool Opening() const { return opening_; }

 private:
  void Tick();
  void EndCountdown();
  void Changed();
  // Asks the game server for the box's state and shows it.
  void Reload();
  int64_t NowMs() const;

  Runtime& runtime_;
  Lifetime lifetime_;
  int64_t deadlineMs_ = 0;
  bool opening_ = false;
};

}  // namespace glorvin
