#pragma once
// The exit confirmation the back key opens on the main screen. While it is shown the back key
// closes it again.

#include "ui/EscapeEntry.h"
#include "ui/UIView.h"

namespace glorvin {

class Button;
class Node;

class EscapeView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "EscapeView";
  static constexpr float BACKGROUND_ALPHA = 0.8f;
  static constexpr float SHOW_DURATION = 0.3f;
  static constexpr float PANEL_START_SCALE = 0.6f;

  Button* okBtn = nullptr;
  Button* exitBtn = nullptr;
  Node* panel = nullptr;

 protected:
  void BindFields() override;
  void OnCreate() override;
  void RegisterUIViewDelegate() override;

 private:
  void Stay();
  void Exit();

  EscapeEntry escape_;
};

}  // namespace glorvin
