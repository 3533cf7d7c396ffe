#pragma once
// At most one toggle of the group is on (exactly one unless allowSwitchOff).

#include <vector>

#include "scene/Component.h"

namespace glorvin {

class Toggle;

class ToggleGroup final : public Component {
 public:
  ToggleGroup() = default;
  ~ToggleGroup() override;

  bool allowSwitchOff = false;

  // Called by the toggles.
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void NotifyOn(Toggle& toggle);
  bool AnyOn() const;
  const std::vector<Toggle*>& Toggles() const { return toggles_; }

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace glorvin
