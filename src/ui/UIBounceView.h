#pragma once
// A pop-up whose panel bounces in: every show sets the panel's scale to 0.7 and animates it to 1
// over 0.5 s on the OutBounce curve. The panel is the node "Panel" of the template.

#include "scene/Node.h"
#include "ui/UIView.h"

namespace glorvin {

class UIBounceView : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "UIBounceView";
  static constexpr float START_SCALE = 0.7f;
  static constexpr float BOUNCE_DURATION = 0.5f;

  Node* panel = nullptr;

 protected:
  void BindFields() override;
  void OnCreate() override;
};

}  // namespace glorvin
