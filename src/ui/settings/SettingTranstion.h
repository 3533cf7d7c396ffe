#pragma once
// The drawer's transition: on show its view comes in from the left (local x from -1000 to 0 over
// 0.5 s), on hide it goes back out, and both call their completion when the move ends, so that
// the drawer's did-show handlers and its removal run. A view that goes away first ends the move
// without calling it.

#include "ui/UITransition.h"

namespace glorvin {

class SettingTranstion final : public UITransition {
 public:
  static constexpr const char* TYPE_NAME = "SettingTranstion";
  static constexpr float OFFSCREEN_X = -1000;
  static constexpr float MOVE_DURATION = 0.5f;

  void Show(float duration, UITransitionDelegate complete) override;
  void Hide(float duration, UITransitionDelegate complete) override;

 private:
  void Move(float to, UITransitionDelegate complete);
};

}  // namespace glorvin
