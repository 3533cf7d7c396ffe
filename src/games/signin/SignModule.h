#pragma once
// Puts the daily sign-in in place in a runtime: its components under the type names its templates
// use ("UIViews/SignView", "UIViews/SignItem"), and its once-a-day check. The check runs when the
// start-up hands over to the main screen (StartupEvents::onSignInCheckDue, a returning visitor's
// way in), and again whenever a new day may have begun while the game stayed open: on the return
// from the background and when the economy moves the session to the next day. A new day's
// calendar is asked of the game server before it opens. The main screen's red dot (DailyCheckRed)
// shows while today's reward is unclaimed. The app calls it after the view layer is installed;
// calling it again does no harm.

namespace glorvin {

class ComponentRegistry;
class Runtime;

class SignModule {
 public:
  static void Install(Runtime& runtime);
  static void RegisterComponents(ComponentRegistry& registry);
};

}  // namespace glorvin
