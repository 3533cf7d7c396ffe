/*
 * Passes the player's requests for the menu drawer and the two withdrawal panels to whoever has
 * connected to the matching signal; one shared helper chooses between emitting the signal and
 * logging that nothing listens.
 */
#include "ui/main/MainScreenEvents.h"

#include <string>

#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

MainScreenEvents::MainScreenEvents(Runtime& runtime) : log_(runtime.Get<Log>()) {}

void MainScreenEvents::Ask(const Signal<>& signal, std::string_view screen) const {
  if (signal.Empty()) {
    log_.Debug(std::string(screen) + " is not part of this build");
  } else {
    signal.Emit();
  }
}

void MainScreenEvents::AskMenu() const { Ask(onMenuAsked, "The menu drawer (SettingView)"); }
void MainScreenEvents::AskCashPanel() const { Ask(onCashPanelAsked, "The cash withdrawal panel (SettingView)"); }
void MainScreenEvents::AskCoinPanel() const { Ask(onCoinPanelAsked, "The coin withdrawal panel (SettingView)"); }

}  // namespace glorvin
