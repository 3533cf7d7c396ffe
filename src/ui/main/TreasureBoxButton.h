#pragma once
// The treasure-box button of the main screen, drawn from TreasureManager's state: the waiting
// time counted down under the box, the wiggle once the box can be opened, the click that opens
// it. The logic (countdown timer, click rules, the game-server call) is TreasureManager's. The
// button draws in a layer of its own over the game views (ViewLayers::TREASURE_BOX), so it can be
// read and tapped whatever game is open; it is where the box's coins fly from.

#include "base/Signal.h"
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

  // The button of the current runtime; nullptr before it has woken.
  static TreasureBoxButton* ins();

  // Draws the manager's current state.
  void Refresh();

  static void ReadProperties(TreasureBoxButton& button, PropertyReader& reader);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  TreasureManager& Manager() const;

  Connection changed_;
};

}  // namespace glorvin
