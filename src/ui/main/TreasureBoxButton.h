#pragma once
// The treasure-box button of the main screen, drawn from TreasureManager's state: the waiting
// time counted down under the box, the wiggle once the box can be opened, the click that opens
// it. The logic (countdown timer, click rules, the game-server call) is TreasureManager's.

#include "scene/Component.h"

namespace glorvin {

class Node;
class PropertyReader;
class SnakeTweenObj;
class Text;
class TreasureManager;
class UIImage;

class TreasureBoxButton final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "TreasureBoxButton";

  // Set in the scene: the box image (which wiggles), the waiting-time text and its background.
  UIImage* boxImage = nullptr;
  Text* countdownText = nullptr;
  Node* textBg = nullptr;
  SnakeTweenObj* snakeTweenObj = nullptr;

  // Draws the manager's current state.
  void Refresh();

  static void ReadProperties(TreasureBoxButton& button, PropertyReader& reader);

 protected:
  void Awake() override;

 private:
  TreasureManager& Manager() const;
};

}  // namespace glorvin
