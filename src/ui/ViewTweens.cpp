#include "ui/ViewTweens.h"

#include "anim/TweenManager.h"
#include "base/Runtime.h"
#include "scene/CanvasGroup.h"
#include "scene/Graphic.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace glorvin {

namespace {
TweenManager& Tweens(const Node& node) { return node.GetScene().GetRuntime().Get<TweenManager>(); }
}  // namespace

Tween ViewTweens::ScaleFrom(Node& node, float from, float to, double duration, Ease ease) {
  Node* n = &node;
  const Vec3 start{from, from, from};
  n->SetLocalScale(start);
  return Tweens(node)
      .FromTo<Vec3>([n](Vec3 v) { n->SetLocalScale(v); }, start, Vec3{to, to, to}, duration)
      .SetEase(ease)
      .SetTarget(node.Id())
      .SetGuard(node.Guard());
}

Tween ViewTweens::AnchoredYTo(Node& node, float y, double duration, Ease ease) {
  Node* n = &node;
  return Tweens(node)
      .To<float>([n] { return n->AnchoredPosition().y; },
                 [n](float v) {
                   n->SetAnchoredPosition({n->AnchoredPosition().x, v});
                 },
                 y, duration)
      .SetEase(ease)
      .SetTarget(node.Id())
      .SetGuard(node.Guard());
}

Tween ViewTweens::AnchoredXTo(Node& node, float x, double duration, Ease ease) {
  Node* n = &node;
  return Tweens(node)
      .To<float>([n] { return n->AnchoredPosition().x; },
                 [n](float v) {
                   n->SetAnchoredPosition({v, n->AnchoredPosition().y});
                 },
                 x, duration)
      .SetEase(ease)
      .SetTarget(node.Id())
      .SetGuard(node.Guard());
}

Tween ViewTweens::AlphaTo(CanvasGroup& group, float alpha, double duration, Ease ease) {
  CanvasGroup* g = &group;
  return Tweens(group.GetNode())
      .To<float>([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, alpha, duration)
      .SetEase(ease)
      .SetTarget(group.GetNode().Id())
      .SetGuard(group.Guard());
}

Tween ViewTweens::AlphaFrom(Graphic& graphic, float from, float to, double duration, Ease ease) {
  Graphic* g = &graphic;
  g->color.a = from;
  return Tweens(graphic.GetNode())
      .FromTo<float>([g](float v) { g->color.a = v; }, from, to, duration)
      .SetEase(ease)
      .SetTarget(graphic.GetNode().Id())
      .SetGuard(graphic.Guard());
}

void ViewTweens::Kill(const Node& node) { Tweens(node).KillTarget(node.Id()); }

}  // namespace glorvin
