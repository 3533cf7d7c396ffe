#pragma once
// An on/off control: a click flips isOn and fires onValueChanged; the check graphic shows while
// it is on. In a ToggleGroup, turning one on turns the others off, and (unless the group allows
// switching off) clicking the one that is on keeps it on.

#include "base/Signal.h"
#include "scene/widgets/Selectable.h"

namespace glorvin {

class Graphic;
class ToggleGroup;

class Toggle final : public Selectable {
 public:
  Toggle() { HandlePointer(PointerEvent::Down | PointerEvent::Up | PointerEvent::Click); }
  ~Toggle() override;

  Graphic* graphic = nullptr;
  Signal<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Fires onValueChanged when the value changes and `notify` is set.
  void SetIsOn(bool on, bool notify = true);
  ToggleGroup* Group() const { return group_; }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData&) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void ShowGraphic();

  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

}  // namespace glorvin
