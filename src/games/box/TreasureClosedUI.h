#pragma once
// The pop-up of a box that needs a reward video before it opens ("UIViews/TreasureClosedUI"):
// the unlock button plays the video (or, with none ready, opens the advertising-failure pop-up)
// and the watched video opens the box on the game server, which leads on to the opened-box
// pop-up; a native advertisement sits under it while it is open.
//
// One instance per run, made through the view stack on first use and afterwards only shown and
// hidden, in the dialog layer.

#include <memory>

#include "base/Ref.h"
#include "ui/UIView.h"

namespace glorvin {

class Node;

class TreasureClosedUI final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "TreasureClosedUI";

  // The pop-up of the current runtime, made (hidden) through the view stack when there is none;
  // nullptr when its template cannot be built.
  static TreasureClosedUI* Instance();

  Node* UnlockBtn = nullptr;
  Node* CloseBtn = nullptr;

  void Show();
  // Hides the pop-up and takes its native advertisement away.
  void Close();
  void OnUnlockClicked();
  // Plays the box's reward video; a reward opens the box.
  void Video();

  struct State {
    Ref<TreasureClosedUI> instance;
  };

 protected:
  void BindFields() override;
  void OnCreate() override;
};

}  // namespace glorvin
