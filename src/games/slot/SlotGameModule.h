#pragma once
// Puts the slot machine in place in a runtime: its components under the type names its templates
// ("Games/SlotGame", "Games/SlotMachineItem") use. The game registry opens the view from its
// template through the screens' opener (GameScreens). The app calls it after the view layer is
// installed; calling it again does no harm.

namespace glorvin {

class ComponentRegistry;
class Runtime;

class SlotGameModule {
 public:
  static constexpr const char* TEMPLATE = "Games/SlotGame";

  static void Install(Runtime& runtime);
  static void RegisterComponents(ComponentRegistry& registry);
};

}  // namespace glorvin
