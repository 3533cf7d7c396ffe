#include "ui/UIBounceView.h"

#include "ui/ViewTweens.h"

namespace glorvin {

void UIBounceView::BindFields() { panel = BindNode("Panel"); }

void UIBounceView::OnCreate() {
  UIView::OnCreate();
  didShowDelegate
      .Connect([this](UIView&) {
        if (!panel) return;
        ViewTweens::ScaleFrom(*panel, START_SCALE, 1.0f, BOUNCE_DURATION, Ease::OutBounce);
      })
      .Release();
  didHideDelegate.Connect([](UIView&) {}).Release();
}

}  // namespace glorvin
