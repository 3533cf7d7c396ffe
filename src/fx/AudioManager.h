#pragma once
// The click and coin-shower sounds, governed by their own stored switches "isPlaySound" and
// "isPlayMusic". Both read as off until something stores 1: a fresh installation clicks
// silently. SetIsPlaySound is the way to turn the clicks on (the settings page's sound switch
// calls it next to SoundManager::SetCanPlaySoundEffect).
//
// A runtime service, reached with ins(). Of its three players only the button player is ever
// switched on; the music player is never started.

#include <memory>

#include "platform/Audio.h"

namespace glorvin {

class Runtime;
class Settings;

class AudioManager {
 public:
  explicit AudioManager(Runtime& runtime);
  ~AudioManager();
  static AudioManager& ins();

  static constexpr const char* IS_PLAY_SOUND = "isPlaySound";
  static constexpr const char* IS_PLAY_MUSIC = "isPlayMusic";
  static constexpr const char* BUTTON_CLIP = "Audio/button";
  static constexpr const char* GOLDS_ANIMATION_CLIP = "Audio/golds animation";

  // Every click goes through here.
  void PlaySound_button();
  void PlaySound_goldsanimation();
  void StopSound_goldsanimation();
  // True only when the stored switch is 1; otherwise stores 0 and answers false.
  bool GetIsPlaySound();
  bool GetIsPlayMusic();
  // Store the switches (1 or 0).
  void SetIsPlaySound(bool flag);
  void SetIsPlayMusic(bool flag);

  std::unique_ptr<AudioSource> MusicPlayer;
  std::unique_ptr<AudioSource> SoundPlayer_button;
  std::unique_ptr<AudioSource> SoundPlayer_goldsanimation;
  bool isPlayMusic = false;
  bool isPlaySound = false;

 private:
  bool ReadSwitch(const char* key, bool& field);

  Runtime& runtime_;
  Settings& settings_;
};

}  // namespace glorvin
