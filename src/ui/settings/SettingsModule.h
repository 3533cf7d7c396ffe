#pragma once
// Puts the settings drawer and the wallet into a runtime: their views, panels, rows and switches
// are registered under their template type names, and the main screen's gear, coin "+" and cash
// "+" (MainScreenEvents) open the drawer, the drawer with its coin list, and the drawer with its
// cash list. The app calls it from InstallGame; calling it again does no harm.

namespace glorvin {

class ComponentRegistry;
class Runtime;

class SettingsModule {
 public:
  static void Install(Runtime& runtime);
  static void RegisterComponents(ComponentRegistry& registry);
};

}  // namespace glorvin
