#pragma once
// A plain root screen that opens each shared dialog from a button, for runs before the main
// screen takes the first place on the view stack (the bundled demo script drives it). Like the
// main screen, it answers the back key with the exit confirmation.

#include "ui/UIView.h"

namespace glorvin {

class Button;

class RootView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "RootView";

  Button* scoreBtn = nullptr;
  Button* alertBtn = nullptr;
  Button* updateBtn = nullptr;
  Button* escapeBtn = nullptr;
  Button* loadingBtn = nullptr;

 protected:
  void BindFields() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool pushedEscape_ = false;
};

}  // namespace glorvin
