#include "ui/UITransition.h"

#include "ui/UIView.h"

namespace glorvin {

void UITransition::Register(UIView& view) { mainView = &view; }

void UITransition::Show(float, UITransitionDelegate) {}

void UITransition::Hide(float, UITransitionDelegate) {}

}  // namespace glorvin
