#include "ui/ButtonScale.h"

#include "anim/TweenManager.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "ui/EventTriggerListener.h"

namespace glorvin {

void ButtonScale::Start() {
  EventTriggerListener& listener = EventTriggerListener::Get(GetNode());
  down_ = listener.onDown.Connect([this](Node&) { ScaleTo(pressScale); });
  up_ = listener.onUp.Connect([this](Node&) { ScaleTo(normalScale); });
}

void ButtonScale::OnDestroy() {
  tween_.Kill();
  down_.Disconnect();
  up_.Disconnect();
}

void ButtonScale::ScaleTo(Vec3 scale) {
  tween_.Kill();
  Node* node = &GetNode();
  tween_ =
      GetScene()
          .GetRuntime()
          .Get<TweenManager>()
          .To<Vec3>([node] { return node->LocalScale(); }, [node](Vec3 v) { node->SetLocalScale(v); }, scale, duration)
          .SetGuard(node->Guard());
}

}  // namespace glorvin
