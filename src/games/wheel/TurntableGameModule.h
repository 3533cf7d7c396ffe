#pragma once
// Puts the prize wheel in place in a runtime: its components under the type names its templates
// ("Games/TurntableGame" and the segment template "Games/TurntableItem") use. The game registry
// opens the view from its template through the screens' opener (GameScreens) when the main
// screen's wheel tab is tapped. The app calls it after the view layer is installed; calling it
// again does no harm.

namespace glorvin {

class ComponentRegistry;
class Runtime;

class TurntableGameModule {
 public:
  static constexpr const char* TEMPLATE = "Games/TurntableGame";

  static void Install(Runtime& runtime);
  static void RegisterComponents(ComponentRegistry& registry);
};

}  // namespace glorvin
