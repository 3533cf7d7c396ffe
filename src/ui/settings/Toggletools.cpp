/*
 * Keeps a switch's buttons, its background and the game's sound settings in step with isOn.
 * SwitchOn and SwitchOff set isOn, redraw through ShowState and then write to the sound managers;
 * the node's name decides which setting they write. Awake only draws the state it finds and writes
 * no setting.
 */
#include "ui/settings/Toggletools.h"

#include "base/Runtime.h"
#include "core/Util.h"
#include "fx/AudioManager.h"
#include "fx/SoundManager.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/UIImage.h"
#include "sdk/Kiv.h"
#include "ui/ButtonClickHelper.h"

namespace glorvin {

void Toggletools::ReadProperties(Toggletools& toggle, PropertyReader& reader) {
  reader.ReadNode("OnBtn", toggle.OnBtn);
  reader.ReadNode("OffBtn", toggle.OffBtn);
  reader.ReadComponent<UIImage>("bgImage", toggle.bgImage);
  reader.Read("isOn", toggle.isOn);
}

void Toggletools::Awake() {
  // Both colours have to be parsed before ShowState, which paints one of them.
  onColor_ = Util::HexToColor(ON_COLOR);
  offColor_ = Util::HexToColor(OFF_COLOR);
  ShowState();
  ButtonClickHelper::AddClickEvent(
      OnBtn, [this](Node&) { SwitchOn(); }, Guard());
  ButtonClickHelper::AddClickEvent(
      OffBtn, [this](Node&) { SwitchOff(true); }, Guard());
}

bool Toggletools::IsMusic() const { return GetNode().Name() == MUSIC_NAME; }

void Toggletools::ShowState() {
  if (OffBtn) OffBtn->SetActive(isOn);
  if (OnBtn) OnBtn->SetActive(!isOn);
  if (bgImage) bgImage->color = isOn ? onColor_ : offColor_;
}

void Toggletools::SwitchOn() {
  isOn = true;
  ShowState();
  Runtime& runtime = GetScene().GetRuntime();
  if (IsMusic()) {
    runtime.Get<SoundManager>().SetCanPlayBackSound(true);
  } else {
    // The sound effects have a flag in each of two managers. Both change together here and in
    // SwitchOff, otherwise the two would disagree.
    runtime.Get<SoundManager>().SetCanPlaySoundEffect(true);
    runtime.Get<AudioManager>().SetIsPlaySound(true);
  }
}

void Toggletools::SwitchOff(bool clicked) {
  isOn = false;
  ShowState();
  Runtime& runtime = GetScene().GetRuntime();
  if (IsMusic()) {
    runtime.Get<SoundManager>().SetCanPlayBackSound(false);
  } else {
    runtime.Get<SoundManager>().SetCanPlaySoundEffect(false);
    runtime.Get<AudioManager>().SetIsPlaySound(false);
  }
  // Only this direction is recorded; SwitchOn tracks nothing.
  if (clicked) Kiv::EventTracker().Track(IsMusic() ? "Settings_music" : "Settings_sounds");
}

}  // namespace glorvin
