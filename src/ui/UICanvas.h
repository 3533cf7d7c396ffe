#pragma once
// The root of the view stack, on the scene's root canvas. The views already under the canvas
// when it is made are its first subviews (the first is the one ReturnToRoot goes back to); every
// view opened later is pushed on top. Instance() makes it on first use.

#include "base/Ref.h"
#include "base/Runtime.h"
#include "ui/UIView.h"

namespace glorvin {

class UICanvas final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "UICanvas";

  // The canvas of the current runtime, added to the scene's root canvas when there is none yet.
  static UICanvas& Instance();

  // Creates T from its template and pushes it (which shows it); nullptr when it cannot be made.
  template <class T>
  T* GotoView() {
    T* view = UIView::Create<T>(GetRuntime());
    if (view) AddSubview(*view);
    return view;
  }
  // Closes the top views until only the first is left, then shows it.
  void ReturnToRoot();
  void DestroyView(UIView& view) { RemoveSubview(view); }

  // What the runtime keeps for the canvas.
  struct State {
    Ref<UICanvas> instance;
  };

 protected:
  void OnCreate() override;
};

}  // namespace glorvin
