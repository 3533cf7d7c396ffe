#pragma once
// Puts the game's own screens into a runtime: the start-up screen, the main screen, the reward
// view, the treasure-box button and the reward effects are registered under their template type
// names; the pop-ups open the slot and the wheel through the main screen's buttons (GameOpener)
// and the game registry opens its views here; and the first screens are opened. The app calls
// Install after the view layer (UIModule) is in place, then Open; tests do the same.

#include <string_view>

namespace glorvin {

class ComponentRegistry;
class IGame;
class Runtime;

class GameScreens {
 public:
  static void Install(Runtime& runtime);
  static void RegisterComponents(ComponentRegistry& registry);
  // The main screen, with the start-up screen on top of it.
  static void Open(Runtime& runtime);
  // The game registry's opener: the game view built from "Games/<type>" and pushed on the root
  // canvas; nullptr (logged) when this build has no such game.
  static IGame* OpenGameView(Runtime& runtime, std::string_view gameType);
};

}  // namespace glorvin
