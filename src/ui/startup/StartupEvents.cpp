/*
 * Passes each hand-over to its signal if something is connected at that moment. Nothing is queued,
 * so a screen that connects later misses it. The log is kept by reference and must outlive this
 * object.
 */
#include "ui/startup/StartupEvents.h"

#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

StartupEvents::StartupEvents(Runtime& runtime) : log_(runtime.Get<Log>()) {}

void StartupEvents::Missing(const std::string& screen) const { log_.Debug(screen + " is not part of this build"); }

void StartupEvents::SignInCheckDue() const {
  if (onSignInCheckDue.Empty()) {
    Missing("The sign-in calendar (SignView)");
  } else {
    onSignInCheckDue.Emit();
  }
}

void StartupEvents::GuideDue(const GameServerLuckyScratch& card) const {
  if (onGuideDue.Empty()) {
    Missing("The new-user guide (GuideView)");
  } else {
    onGuideDue.Emit(card);
  }
}

}  // namespace glorvin
