#pragma once
// A panel that slides up and fades in over its screen (the lotto history and about panels, the
// alert panel, the wallet panels). Show: active, from 100 units below to its place and from
// transparent to opaque over 0.3 s, and its Hide pushed on the back-key stack. Hide: back down
// and out over 0.3 s, deactivated at the end, its back-key entry removed. Clicking backObj hides it.
// A show or hide drops the animation of the one before, so a quick show after a hide stays up.
// The panel holds its own back-key entry: a second Show keeps the one it has, a Hide or the
// panel's destruction removes exactly that one, whatever was pushed after it.

#include "base/Ref.h"
#include "scene/Component.h"
#include "ui/EscapeEntry.h"

namespace glorvin {

class CanvasGroup;
class PropertyReader;

class BasePanel : public Component {
 public:
  static constexpr const char* TYPE_NAME = "BasePanel";
  static constexpr float SLIDE_OFFSET = -100;
  static constexpr float SLIDE_DURATION = 0.3f;

  // The back button's node, set in the template ("backObj": path).
  Ref<Node> backObj;

  virtual void Hide();
  virtual void Show();

  // Reads backObj; derived panels call it from their own template readers.
  static void ReadProperties(BasePanel& panel, PropertyReader& reader);

 protected:
  void Awake() override;
  CanvasGroup& Group();

  EscapeEntry escape_;
};

}  // namespace glorvin
