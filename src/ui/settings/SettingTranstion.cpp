/*
 * Slides a view in and out along x. Both directions share one move, whose tween carries the
 * caller's completion.
 */
#include "ui/settings/SettingTranstion.h"

#include "scene/Node.h"
#include "ui/UIView.h"
#include "ui/ViewTweens.h"

namespace glorvin {

void SettingTranstion::Show(float duration, UITransitionDelegate complete) {
  // The base gets no completion, because Move hands the caller's to the tween. The duration goes
  // no further than this call: the slide takes MOVE_DURATION.
  UITransition::Show(duration, nullptr);
  UIView* view = mainView.Get();
  if (!view) return;
  Node& node = view->GetNode();
  // A transition shows its view itself: UIView::Show leaves the node as it is.
  node.SetActive(true);
  node.SetAnchoredPosition({OFFSCREEN_X, node.AnchoredPosition().y});
  Move(0, std::move(complete));
}

void SettingTranstion::Hide(float duration, UITransitionDelegate complete) {
  UITransition::Hide(duration, nullptr);
  Move(OFFSCREEN_X, std::move(complete));
}

void SettingTranstion::Move(float to, UITransitionDelegate complete) {
  UIView* view = mainView.Get();
  if (!view) return;
  Node& node = view->GetNode();
  ViewTweens::AnchoredXTo(node, to, MOVE_DURATION, Ease::OutQuad).OnComplete([complete = std::move(complete)] {
    if (complete) complete();
  });
}

}  // namespace glorvin
