#include "fx/ZoomTween.h"

#include "anim/TweenManager.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"

namespace glorvin {

void ZoomTween::ReadProperties(ZoomTween& zoomTween, PropertyReader& reader) {
  reader.Read("zoom", zoomTween.zoom);
  reader.Read("time", zoomTween.time);
}

void ZoomTween::Start() {
  GetScene().GetRuntime().Get<TweenManager>().KillTarget(GetNode().Id());
  ZoomTo(zoom);
}

void ZoomTween::ZoomTo(float target) {
  Node* node = &GetNode();
  pulse_ = GetScene()
               .GetRuntime()
               .Get<TweenManager>()
               .To<Vec2>(
                   [node] {
                     return Vec2{node->LocalScale().x, node->LocalScale().y};
                   },
                   [node](Vec2 v) {
                     node->SetLocalScale({v.x, v.y, node->LocalScale().z});
                   },
                   Vec2{target, target}, time)
               .SetDelay(PAUSE)
               .SetAmbient()
               .SetTarget(node->Id())
               .SetGuard(Guard())
               .OnComplete([this, target] { ZoomTo(target == 1.0f ? zoom : 1.0f); });
}

void ZoomTween::OnDestroy() { pulse_.Kill(); }

}  // namespace glorvin
