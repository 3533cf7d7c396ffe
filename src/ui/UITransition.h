#pragma once
// The optional animation of a view's show and hide. The base registers its view and does
// nothing else: it never calls the completions, so a view carrying the base transition is shown
// as alive without its did-show handlers, and is never taken off the stack by RemoveFromSuperview.
// Derived transitions (the settings slide) animate and then call the completion.

#include <functional>

#include "base/Ref.h"
#include "scene/Component.h"

namespace glorvin {

class UIView;

using UITransitionDelegate = std::function<void()>;

class UITransition : public Component {
 public:
  static constexpr const char* TYPE_NAME = "UITransition";

  Ref<UIView> mainView;

  virtual void Register(UIView& view);
  virtual void Show(float duration, UITransitionDelegate complete);
  virtual void Hide(float duration, UITransitionDelegate complete);
};

}  // namespace glorvin
