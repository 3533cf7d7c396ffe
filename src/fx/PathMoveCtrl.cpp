#include "fx/PathMoveCtrl.h"

#include <algorithm>
#include <cmath>

#include "anim/PropertyTweener.h"
#include "anim/TweenManager.h"
#include "base/Runtime.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/UIImage.h"

namespace glorvin {

namespace {

float Distance(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

Vec3 Mix(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }

}  // namespace

Vec3 PathMoveCtrl::AlongPath(Vec3 a, Vec3 b, Vec3 c, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float first = Distance(a, b);
  const float total = first + Distance(b, c);
  if (total <= 0) return c;
  const float along = t * total;
  if (along <= first) return first > 0 ? Mix(a, b, along / first) : b;
  const float second = total - first;
  return second > 0 ? Mix(b, c, (along - first) / second) : c;
}

void PathMoveCtrl::StartCoinMove(int index, Vec3 from, Vec3 to, float jitterX) {
  Stop();
  Node* node = &GetNode();
  const Vec3 mid{(from.x + to.x) * 0.5f + jitterX, (from.y + to.y) * 0.5f, to.z};
  node->SetLocalScale({0, 0, 0});
  TweenManager& tweens = GetScene().GetRuntime().Get<TweenManager>();
  auto setScale = [node](Vec3 v) { node->SetLocalScale(v); };
  auto setAlong = [node, from, mid, to](float t) { node->SetWorldPosition(AlongPath(from, mid, to, t)); };
  flight_ = tweens.Sequence();
  flight_.AppendInterval(index * STAGGER)
      .Append(PropertyTweener<Vec3>(nullptr, setScale, Vec3{1, 1, 1}, COIN_GROW).From(Vec3{0, 0, 0}))
      .Append(PropertyTweener<float>(nullptr, setAlong, 1.0f, COIN_FLIGHT).From(0.0f).SetEase(Ease::Linear))
      .SetTarget(node->Id())
      .SetGuard(Guard())
      .OnComplete([this] { Land(); });
}

void PathMoveCtrl::StartTokenMove(int index, Vec3 to) {
  Stop();
  Node* node = &GetNode();
  UIImage* image = node->GetComponent<UIImage>();
  const Vec3 start = node->WorldPosition();
  const float startAlpha = image ? image->color.a : 1.0f;
  node->SetLocalScale({1, 1, 1});
  const double delay = index * STAGGER;
  TweenManager& tweens = GetScene().GetRuntime().Get<TweenManager>();
  auto getScale = [node] { return node->LocalScale(); };
  auto setScale = [node](Vec3 v) { node->SetLocalScale(v); };
  auto getPos = [node] { return node->WorldPosition(); };
  auto setPos = [node](Vec3 v) { node->SetWorldPosition(v); };
  const double flyAt = std::max(delay + TOKEN_GROW, TOKEN_RISE);
  flight_ = tweens.Sequence();
  flight_
      .Insert(delay, PropertyTweener<Vec3>(getScale, setScale, Vec3{TOKEN_GROW_SCALE, TOKEN_GROW_SCALE, 1}, TOKEN_GROW)
                         .SetEase(Ease::OutCubic))
      .Insert(0, PropertyTweener<Vec3>(getPos, setPos, Vec3{0, TOKEN_RISE_BY, 0}, TOKEN_RISE).Relative())
      .Insert(flyAt, PropertyTweener<Vec3>(getScale, setScale, Vec3{TOKEN_END_SCALE, TOKEN_END_SCALE, 1}, TOKEN_FLIGHT))
      .Insert(flyAt, PropertyTweener<Vec3>(getPos, setPos, to, TOKEN_FLIGHT).SetEase(Ease::Linear));
  if (image) {
    flight_.Insert(flyAt,
                   PropertyTweener<float>([image] { return image->color.a; }, [image](float a) { image->color.a = a; },
                                          TOKEN_END_ALPHA, TOKEN_FLIGHT));
  }
  flight_.SetDelay(delay).SetTarget(node->Id()).SetGuard(Guard()).OnComplete([this, node, image, start, startAlpha] {
    // Back to the look and place it started from, ready for the next flight.
    node->SetLocalScale({1, 1, 1});
    node->SetWorldPosition(start);
    if (image) image->color.a = startAlpha;
    Land();
    EventCenter::TriggerEvent(EventConst::SLOT_NUM_CHANGE);
  });
}

void PathMoveCtrl::Stop() { flight_.Kill(); }

void PathMoveCtrl::Land() {
  if (arrived) arrived(*this);
}

}  // namespace glorvin
