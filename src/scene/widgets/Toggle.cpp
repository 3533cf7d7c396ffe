/*
 * Keeps a toggle's on state, its graphic and its group in step. SetIsOn stores the new state and
 * updates the graphic before it tells the group, whose NotifyOn then switches the others off
 * directly through isOn_; the toggle's own signal fires last. Toggle and group hold plain pointers
 * to each other, so each destructor clears the other's side.
 */
#include "scene/widgets/Toggle.h"

#include <algorithm>

#include "scene/Graphic.h"
#include "scene/widgets/ToggleGroup.h"

namespace glorvin {

Toggle::~Toggle() {
  if (group_) group_->Unregister(*this);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) group_->Unregister(*this);
  group_ = group;
  if (group_) {
    group_->Register(*this);
    // A toggle that is already on wins when it joins: members that were on go off.
    if (isOn_) group_->NotifyOn(*this);
  }
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (!on && group_ && !group_->allowSwitchOff && isOn_) {
    // The last one on in a group that must keep one stays on.
    bool other = false;
    for (Toggle* t : group_->Toggles()) other |= t != this && t->isOn_;
    if (!other) return;
  }
  if (isOn_ == on) return;
  isOn_ = on;
  ShowGraphic();
  // `notify` silences just this toggle; those the group switches off still emit.
  if (on && group_) group_->NotifyOn(*this);
  if (notify) onValueChanged.Emit(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->stateTint.a = isOn_ ? 1.0f : 0.0f;
}

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &toggle), toggles_.end());
}

void ToggleGroup::NotifyOn(Toggle& toggle) {
  // A copy, since a listener may change toggles_ during the loop and invalidate its iterators.
  const auto others = toggles_;
  for (Toggle* t : others) {
    if (t != &toggle && t->isOn_) {
      t->isOn_ = false;
      t->ShowGraphic();
      t->onValueChanged.Emit(false);
    }
  }
}

bool ToggleGroup::AnyOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn_; });
}

ToggleGroup::~ToggleGroup() {
  const auto all = toggles_;
  for (Toggle* t : all) t->group_ = nullptr;
  toggles_.clear();
}

}  // namespace glorvin
