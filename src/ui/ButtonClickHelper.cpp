#include "ui/ButtonClickHelper.h"

#include "base/Lifetime.h"
#include "fx/AudioManager.h"
#include "scene/Node.h"
#include "ui/EventTriggerListener.h"
#include "ui/PointerClickListener.h"

namespace glorvin {

namespace {

VoidDelegate WithClickSound(VoidDelegate callBack, std::weak_ptr<const void> guard) {
  const bool guarded = !IsNoGuard(guard);
  return [callBack = std::move(callBack), guard = std::move(guard), guarded](Node& go) {
    if (guarded && guard.expired()) return;
    AudioManager::ins().PlaySound_button();
    if (callBack) callBack(go);
  };
}

}  // namespace

void ButtonClickHelper::AddClickEvent(Node* go, VoidDelegate callBack, std::weak_ptr<const void> guard) {
  if (!go) return;
  EventTriggerListener::Get(*go).onClick.Connect(WithClickSound(std::move(callBack), std::move(guard))).Release();
}

void ButtonClickHelper::AddOnlyClickEvent(Node* go, VoidDelegate callBack, std::weak_ptr<const void> guard) {
  if (!go) return;
  PointerClickListener::Get(*go).onClick.Connect(WithClickSound(std::move(callBack), std::move(guard))).Release();
}

}  // namespace glorvin
