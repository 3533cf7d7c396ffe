#pragma once
// Puts the scratch-card game in place in a runtime: its components under the type names its
// templates ("Games/ScratchGame", "Games/ScratchCard", "Games/ScratchCardCell") use. The game
// registry opens the view from its template through the screens' opener (GameScreens). It also
// tells the start-up screen which art to paint ahead (FirstGameArt). The app calls it after the
// view layer is installed; calling it again does no harm.

#include <string>
#include <vector>

namespace glorvin {

class ComponentRegistry;
class Runtime;

class ScratchGameModule {
 public:
  static constexpr const char* TEMPLATE = "Games/ScratchGame";
  // The cards dealt when the game opens: the one in front and the one behind it.
  static constexpr int FIRST_CARDS = 2;

  static void Install(Runtime& runtime);
  // The art shown when the game opens: the face, cover and symbols of the themes of the first
  // cards (the bag's next ones), then the sprites its templates name.
  static std::vector<std::string> FirstSprites(Runtime& runtime);
  static void RegisterComponents(ComponentRegistry& registry);
};

}  // namespace glorvin
