/*
 * Sweeps a hand back and forth over the card until the hint is closed. Start places the hand and
 * sets up one endless tween, while Show and OnClose leave opening and ending the step to
 * GuideHint.
 */
#include "games/guide/Guid1.h"

#include "anim/TweenManager.h"
#include "base/Runtime.h"
#include "core/Archive.h"
#include "economy/InstanceRegistry.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"

namespace glorvin {

Guid1* Guid1::ins() { return Runtime::Current().Get<InstanceRegistry>().Get<Guid1>(); }

void Guid1::ReadProperties(Guid1& hint, PropertyReader& reader) {
  reader.ReadNode("Hand", hint.Hand);
  reader.ReadNode("Closebtn", hint.Closebtn);
  reader.Read("startpoint", hint.startpoint);
  reader.Read("endpoint", hint.endpoint);
}

// Called from the base's Awake before it hides the node, so ins() can find the hint while it is
// still inactive.
void Guid1::Register() { GetRuntime().Get<InstanceRegistry>().Set<Guid1>(this, Guard()); }

void Guid1::Start() {
  OnClick(Closebtn, [this] { OnClose(); });
  if (!Hand) return;
  Node* hand = Hand;
  // Placed first, because the tween is given just an end value and takes its start from the hand's
  // position.
  hand->SetLocalPosition(startpoint);
  sweep_ = GetRuntime()
               .Get<TweenManager>()
               .To<Vec2>(
                   [hand] {
                     return Vec2{hand->LocalPosition().x, hand->LocalPosition().y};
                   },
                   [hand](Vec2 p) {
                     // The sweep covers x and y; z is read back and kept, so the hand's depth does
                     // not change.
                     hand->SetLocalPosition({p.x, p.y, hand->LocalPosition().z});
                   },
                   Vec2{endpoint.x, endpoint.y}, SWEEP_TIME)
               .SetDelay(SWEEP_DELAY)
               .SetEase(Ease::InOutExpo)
               .SetLoops(-1, LoopType::Yoyo)
               .SetTarget(hand->Id())
               .SetGuard(hand->Guard());
}

bool Guid1::Show() { return Open(); }

void Guid1::OnClose() { Finish(Archive::NEED_GUID_PLAY); }

}  // namespace glorvin
