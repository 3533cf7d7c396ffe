/*
 * Runs the settings panel: the music and sound switches are set from SoundManager when the panel
 * starts, and two nodes open the terms of service and the privacy policy and track the tap.
 * Opening, closing and the rest of the panel's behaviour build on BasePanel, whose own steps run
 * first in each override that extends it.
 */
#include "ui/settings/SettingPanel.h"

#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "fx/SoundManager.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "sdk/Kiv.h"
#include "ui/ButtonClickHelper.h"
#include "ui/dialogs/HostActions.h"
#include "ui/settings/Toggletools.h"

namespace glorvin {

void SettingPanel::ReadProperties(SettingPanel& panel, PropertyReader& reader) {
  BasePanel::ReadProperties(panel, reader);
  reader.ReadComponent<Toggletools>("Music", panel.Music);
  reader.ReadComponent<Toggletools>("Sound", panel.Sound);
  reader.ReadNode("serivceObj", panel.serivceObj);
  reader.ReadNode("policyObj", panel.policyObj);
}

void SettingPanel::Awake() {
  BasePanel::Awake();
  ButtonClickHelper::AddClickEvent(
      serivceObj,
      [](Node&) {
        // The address is read from AppConfig at the tap, so a value set after Awake is still used.
        HostActions::OpenLink(AppConfig::Instance().TERM_SERVICE_URL);
        Kiv::EventTracker().Track("Settings_Term");
      },
      Guard());
  ButtonClickHelper::AddClickEvent(
      policyObj,
      [](Node&) {
        HostActions::OpenLink(AppConfig::Instance().PRIVACY_POLICY_URL);
        Kiv::EventTracker().Track("Settings_pp");
      },
      Guard());
}

// After every child woke: the switches show their defaults until here.
void SettingPanel::Start() {
  // Only a disallowed sound needs a step here; otherwise the switch keeps its default.
  SoundManager& sound = GetScene().GetRuntime().Get<SoundManager>();
  if (Music && !sound.CanPlayBackSound()) Music->SwitchOff(false);
  if (Sound && !sound.CanPlaySoundEffect()) Sound->SwitchOff(false);
}

void SettingPanel::Show() {
  BasePanel::Show();
  // Made the last child so that it is drawn over its siblings, whichever was opened before.
  GetNode().SetAsLastSibling();
}

// Reads the panel's own active flag, which does not reflect a parent that is switched off.
bool SettingPanel::Shown() const { return GetNode().ActiveSelf(); }

}  // namespace glorvin
