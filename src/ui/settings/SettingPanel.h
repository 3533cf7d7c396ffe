#pragma once
// The settings page of the drawer: the music and sound switches, which start as the sound
// manager's stored switches say (set before the page's first frame, without recording), and the
// links to the terms of service and the privacy policy.

#include "ui/BasePanel.h"

namespace glorvin {

class Node;
class PropertyReader;
class Toggletools;

class SettingPanel final : public BasePanel {
 public:
  static constexpr const char* TYPE_NAME = "SettingPanel";

  Toggletools* Music = nullptr;
  Toggletools* Sound = nullptr;
  Node* serivceObj = nullptr;
  Node* policyObj = nullptr;

  void Show() override;
  bool Shown() const;

  static void ReadProperties(SettingPanel& panel, PropertyReader& reader);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace glorvin
