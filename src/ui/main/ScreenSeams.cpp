/*
 * Keeps one replaceable function for each call into a higher screen, and pairs it with a method
 * that runs the function if set and otherwise logs its absence. Callers use the methods, so they
 * need not test for an empty slot, which std::function would answer with an exception.
 */
#include "ui/main/ScreenSeams.h"

#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

ScreenSeams::ScreenSeams(Runtime& runtime) : log_(runtime.Get<Log>()) {}

ScreenSeams& ScreenSeams::Instance() { return Runtime::Current().Get<ScreenSeams>(); }

void ScreenSeams::Missing(const std::string& what) const { log_.Debug(what + " is not part of this build"); }

// Returning the void call leaves the method before the log line; the methods below follow the same
// pattern.
void ScreenSeams::CheckSign() const {
  if (checkSign) return checkSign();
  Missing("The sign-in calendar (SignView)");
}

void ScreenSeams::OpenGuide(const GameServerLuckyScratch& card) const {
  if (openGuide) return openGuide(card);
  Missing("The new-user guide (GuideView)");
}

void ScreenSeams::OpenSettings() const {
  if (openSettings) return openSettings();
  Missing("The menu drawer (SettingView)");
}

void ScreenSeams::OpenCashPanel() const {
  if (openCashPanel) return openCashPanel();
  Missing("The cash withdrawal panel (SettingView)");
}

void ScreenSeams::OpenCoinPanel() const {
  if (openCoinPanel) return openCoinPanel();
  Missing("The coin withdrawal panel (SettingView)");
}

// An empty slot yields an empty list, so a caller can loop over the result without a special case.
std::vector<std::string> ScreenSeams::FirstGameSprites() const {
  if (firstGameSprites) return firstGameSprites();
  Missing("The first game's art list");
  return {};
}

}  // namespace glorvin
