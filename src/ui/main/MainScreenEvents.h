#pragma once
// What the main screen's player asks of screens built above it: the menu drawer (SettingView),
// and the drawer with its cash or coin withdrawal panel shown. Those screens connect when they
// are set up; an ask nothing listens to means the screen is not part of this build, and leaves
// one debug line.

#include <string_view>

#include "base/Signal.h"

namespace glorvin {

class Log;
class Runtime;

class MainScreenEvents {
 public:
  explicit MainScreenEvents(Runtime& runtime);

  Signal<> onMenuAsked;
  Signal<> onCashPanelAsked;
  Signal<> onCoinPanelAsked;

  void AskMenu() const;
  void AskCashPanel() const;
  void AskCoinPanel() const;

 private:
  void Ask(const Signal<>& signal, std::string_view screen) const;

  Log& log_;
};

}  // namespace glorvin
