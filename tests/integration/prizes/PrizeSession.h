#pragma once
// The whole client against the local server (GameSession), started up to the main screen as the
// app starts it (the scratch game open); scripts then play the wheel and the treasure box through
// the headless runner, as a player's input would.

#include <string>

#include "support/session/GameSession.h"

namespace glorvin::test {

class PrizeSession : public GameSession {
 protected:
  // The built-in strategy document with the wheel's strategy replaced by `turntable` (a JSON
  // object) when it is not empty; the server's plan read over its built-in one.
  // `putGuideAway` false leaves the new visitor's guide up, as a script run on a fresh data folder meets it.
  void Start(const std::string& turntable = "", const std::string& planText = "", bool putGuideAway = true);

 private:
  static std::string StrategyWith(const std::string& turntable);
};

}  // namespace glorvin::test
