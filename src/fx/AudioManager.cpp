#include "fx/AudioManager.h"

#include "base/Runtime.h"
#include "fx/SoundManager.h"
#include "platform/Settings.h"

namespace glorvin {

AudioManager::AudioManager(Runtime& runtime) : runtime_(runtime), settings_(runtime.Get<Settings>()) {
  // The device comes through SoundManager, which falls back to the silent one.
  SoundManager& sound = runtime.Get<SoundManager>();
  AudioDevice& device = runtime.Get<AudioDevice>();
  MusicPlayer = device.CreateSource("MusicPlayer");
  SoundPlayer_button = device.CreateSource("SoundPlayer_button");
  SoundPlayer_button->SetClip(sound.LoadAudioClip(BUTTON_CLIP));
  SoundPlayer_goldsanimation = device.CreateSource("SoundPlayer_goldsanimation");
  SoundPlayer_goldsanimation->SetClip(sound.LoadAudioClip(GOLDS_ANIMATION_CLIP));
  MusicPlayer->SetActive(false);
  SoundPlayer_button->SetActive(false);
  SoundPlayer_goldsanimation->SetActive(false);
}

AudioManager::~AudioManager() = default;

AudioManager& AudioManager::ins() { return Runtime::Current().Get<AudioManager>(); }

bool AudioManager::ReadSwitch(const char* key, bool& field) {
  if (settings_.HasKey(key) && settings_.GetInt(key) == 1) {
    field = true;
    return true;
  }
  settings_.SetInt(key, 0);
  field = false;
  return false;
}

bool AudioManager::GetIsPlaySound() { return ReadSwitch(IS_PLAY_SOUND, isPlaySound); }

bool AudioManager::GetIsPlayMusic() { return ReadSwitch(IS_PLAY_MUSIC, isPlayMusic); }

void AudioManager::SetIsPlaySound(bool flag) {
  settings_.SetInt(IS_PLAY_SOUND, flag ? 1 : 0);
  isPlaySound = flag;
}

void AudioManager::SetIsPlayMusic(bool flag) {
  settings_.SetInt(IS_PLAY_MUSIC, flag ? 1 : 0);
  isPlayMusic = flag;
}

void AudioManager::PlaySound_button() {
  SoundPlayer_button->SetActive(true);
  if (GetIsPlaySound()) SoundPlayer_button->PlayOneShot(SoundPlayer_button->Clip());
}

void AudioManager::PlaySound_goldsanimation() {
  if (GetIsPlaySound()) runtime_.Get<SoundManager>().PlayOnlySe(GOLDS_ANIMATION_CLIP, false);
}

void AudioManager::StopSound_goldsanimation() {
  runtime_.Get<SoundManager>().StopOnlySe();
  GetIsPlaySound();
}

}  // namespace glorvin
