#pragma once
// Puts the new-user guide in place in a runtime: its components under the type names its
// templates use ("UIViews/GuideView", "UIViews/GuideHints"), the link the scratch surface asks
// about the guide's card (ScratchGuide), and the start-up's hand-over: a new visitor's guide with
// the registration card (StartupEvents::onGuideDue), and the main screen's hints whichever way the
// main screen is entered. The app calls it after the view layer is installed; calling it again
// does no harm.

namespace glorvin {

class ComponentRegistry;
class Runtime;

class GuideModule {
 public:
  static void Install(Runtime& runtime);
  static void RegisterComponents(ComponentRegistry& registry);
};

}  // namespace glorvin
