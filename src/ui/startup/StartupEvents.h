#pragma once
// What the start-up screen hands over to screens built above it when the main screen takes over:
// a returning visitor's daily sign-in check (the calendar, SignView.CheckSign), or a new
// visitor's guide with the registration card (GuideView.SetScratcherCard). Those screens connect
// when they are set up; a hand-over nothing listens to means the screen is not part of this
// build, and leaves one debug line.

#include <string>

#include "base/Signal.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

class Log;
class Runtime;

class StartupEvents {
 public:
  explicit StartupEvents(Runtime& runtime);

  Signal<> onSignInCheckDue;
  Signal<const GameServerLuckyScratch&> onGuideDue;

  void SignInCheckDue() const;
  void GuideDue(const GameServerLuckyScratch& card) const;

 private:
  void Missing(const std::string& screen) const;

  Log& log_;
};

}  // namespace glorvin
