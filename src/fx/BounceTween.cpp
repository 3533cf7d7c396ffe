#include "fx/BounceTween.h"

#include "anim/PropertyTweener.h"
#include "anim/TweenManager.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"

namespace glorvin {

void BounceTween::ReadProperties(BounceTween& bounce, PropertyReader& reader) {
  reader.Read("autoPlay", bounce.autoPlay);
  reader.Read("scale", bounce.scale);
  reader.Read("jumpY", bounce.jumpY);
  reader.Read("interval", bounce.interval);
  reader.Read("loop", bounce.loop);
}

void BounceTween::Start() {
  if (autoPlay) Play();
}

void BounceTween::Play() {
  Stop();
  Node* node = &GetNode();
  startScale_ = node->LocalScale();
  startPosition_ = node->AnchoredPosition();
  TweenManager& tweens = GetScene().GetRuntime().Get<TweenManager>();
  sequence_ = tweens.Sequence();
  sequence_
      .Append(PropertyTweener<Vec3>([node] { return node->LocalScale(); }, [node](Vec3 v) { node->SetLocalScale(v); },
                                    Vec3{scale, scale, 1}, HALF_BOUNCE)
                  .SetEase(Ease::OutCirc))
      .Join(PropertyTweener<float>([node] { return node->AnchoredPosition().y; },
                                   [node](float y) {
                                     node->SetAnchoredPosition({node->AnchoredPosition().x, y});
                                   },
                                   jumpY, HALF_BOUNCE)
                .Relative()
                .SetEase(Ease::OutCirc))
      .SetLoops(loop, LoopType::Yoyo)
      .SetAmbient()
      .SetDelay(interval)
      .SetTarget(node->Id())
      .SetGuard(Guard());
}

void BounceTween::Stop() {
  if (!sequence_.IsActive()) return;
  sequence_.Kill();
  sequence_ = Tween();
  GetNode().SetLocalScale(startScale_);
  GetNode().SetAnchoredPosition(startPosition_);
}

void BounceTween::OnDestroy() { sequence_.Kill(); }

}  // namespace glorvin
