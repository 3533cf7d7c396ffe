#pragma once
// An on/off switch of the settings page. OnBtn shows while it is off (a tap switches it on),
// OffBtn while it is on; the background takes the on colour "62E07Aff" or the off colour
// "585858ff". The switch on the node named "MusicBtn" allows or forbids the music, any other the
// sound effects (and the button clicks with them). Switching off by a tap records
// "Settings_music" or "Settings_sounds"; the settings page setting the state it finds records
// nothing.

#include "base/Math.h"
#include "scene/Component.h"

namespace glorvin {

class Node;
class PropertyReader;
class UIImage;

class Toggletools final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "Toggletools";
  static constexpr const char* MUSIC_NAME = "MusicBtn";
  static constexpr const char* ON_COLOR = "62E07Aff";
  static constexpr const char* OFF_COLOR = "585858ff";

  Node* OnBtn = nullptr;
  Node* OffBtn = nullptr;
  UIImage* bgImage = nullptr;
  bool isOn = true;

  void SwitchOn();
  // `clicked`: the player switched it (recorded), not the page setting its state.
  void SwitchOff(bool clicked);
  bool IsMusic() const;

  static void ReadProperties(Toggletools& toggle, PropertyReader& reader);

 protected:
  void Awake() override;

 private:
  void ShowState();

  Color onColor_;
  Color offColor_;
};

}  // namespace glorvin
