#pragma once
// Puts the treasure box's pop-ups in place in a runtime: their components under the type names
// their templates ("UIViews/TreasureClosedUI", "UIViews/TreasureOpenUI") use, and the
// TreasurePopups through which the main screen's box button opens them. The app calls it after
// the view layer is installed; calling it again does no harm.

namespace glorvin {

class ComponentRegistry;
class Runtime;

class TreasureBoxModule {
 public:
  static void Install(Runtime& runtime);
  static void RegisterComponents(ComponentRegistry& registry);
};

}  // namespace glorvin
