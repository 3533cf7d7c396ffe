#pragma once
// The calls the start-up and main screens make into screens built above the view layer (the
// sign-in calendar, the new-user guide, the menu drawer, the first game), which they may not
// include. Those
// screens fill the slots when they are set up; an empty slot means the screen does not exist in
// this build: the call leaves one debug line and does nothing else.

#include <functional>
#include <string>
#include <vector>

#include "wire/GameServerResponse.h"

namespace glorvin {

class Log;
class Runtime;

class ScreenSeams {
 public:
  explicit ScreenSeams(Runtime& runtime);
  static ScreenSeams& Instance();

  // The daily sign-in check: opens the calendar once a day (SignView.CheckSign).
  std::function<void()> checkSign;
  // Opens the new-user guide through the view stack and gives it the card
  // (GuideView.SetScratcherCard).
  std::function<void(const GameServerLuckyScratch& card)> openGuide;
  // The menu drawer (SettingView), and the drawer with its cash or coin withdrawal panel shown.
  std::function<void()> openSettings;
  std::function<void()> openCashPanel;
  std::function<void()> openCoinPanel;
  // The sprites the game the main screen opens first shows at once (its template's art and that
  // of the first cards), for the start-up screen to paint ahead.
  std::function<std::vector<std::string>()> firstGameSprites;

  void CheckSign() const;
  void OpenGuide(const GameServerLuckyScratch& card) const;
  void OpenSettings() const;
  void OpenCashPanel() const;
  void OpenCoinPanel() const;
  std::vector<std::string> FirstGameSprites() const;

 private:
  void Missing(const std::string& what) const;

  Log& log_;
};

}  // namespace glorvin
