#pragma once
// The lotto's slide-in panels (history, prize levels): a BasePanel whose back-key entry is pushed
// once per showing and popped once per hiding, however often Show and Hide are called, so a
// panel closed twice (its reply failing after the back key closed it) never pops another's entry.

#include "ui/BasePanel.h"

namespace glorvin {

class LettoSlidePanel : public BasePanel {
 public:
  void Show() override {
    if (shown_) return;
    shown_ = true;
    BasePanel::Show();
  }
  void Hide() override {
    if (!shown_) return;
    shown_ = false;
    BasePanel::Hide();
  }
  bool IsShown() const { return shown_; }

 private:
  bool shown_ = false;
};

}  // namespace glorvin
