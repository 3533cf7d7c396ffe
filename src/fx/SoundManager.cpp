#include "fx/SoundManager.h"

#include "base/Runtime.h"
#include "core/Util.h"
#include "platform/Settings.h"

namespace glorvin {

SoundManager::SoundManager(Runtime& runtime) : device_(runtime.Get<AudioDevice>()), settings_(runtime.Get<Settings>()) {
  audioResource = device_.CreateSource("SoundManager");
  audioResource->SetVolume(settings_.GetFloat(BACK_SOUND_VOLUME, 1.0f));
  effectSoundVolume = settings_.GetFloat(EFFECT_SOUND_VOLUME, 1.0f);
}

SoundManager::~SoundManager() = default;

SoundManager& SoundManager::Instance() { return Runtime::Current().Get<SoundManager>(); }

bool SoundManager::CanPlayBackSound() { return settings_.GetInt(SOUND_BACK_SOUND, 1) == 1; }

bool SoundManager::CanPlaySoundEffect() { return settings_.GetInt(SOUND_EFFECT, 1) == 1; }

ClipPtr SoundManager::LoadAudioClip(const std::string& path) {
  if (auto it = sounds.find(path); it != sounds.end()) return it->second;
  ClipPtr clip = device_.LoadClip(path);
  if (clip) sounds.emplace(path, clip);
  return clip;
}

void SoundManager::PlayBacksound(const std::string& name, bool canPlay) {
  curClipName = name;
  const ClipPtr& current = audioResource->Clip();
  const bool same = current && name.find(current->Name()) != std::string::npos;
  if (canPlay) {
    if (same) return;
    audioResource->SetLoop(true);
    audioResource->SetClip(LoadAudioClip(name));
    audioResource->Play();
    return;
  }
  audioResource->Stop();
  audioResource->SetClip(nullptr);
  Util::ClearMemory();
}

void SoundManager::PlayLoop(const std::string& path) {
  if (!CanPlaySoundEffect()) return;
  if (!loopAudioResource) loopAudioResource = device_.CreateSource("loopAudioResource");
  ClipPtr clip = LoadAudioClip(path);
  if (!clip) return;
  curLoopNmae = path;
  loopAudioResource->SetClip(std::move(clip));
  loopAudioResource->SetLoop(true);
  loopAudioResource->Play();
}

void SoundManager::StopLoop() {
  if (!loopAudioResource) return;
  curLoopNmae.clear();
  loopAudioResource->Stop();
}

void SoundManager::PlayOnlySe(const std::string& path, bool isLoop) {
  if (!CanPlaySoundEffect()) return;
  if (!onlySeAudioResource) onlySeAudioResource = device_.CreateSource("OnlySeAudioResource");
  ClipPtr clip = LoadAudioClip(path);
  if (!clip) return;
  onlySeAudioResource->SetLoop(isLoop);
  onlySeAudioResource->SetClip(std::move(clip));
  onlySeAudioResource->Play();
}

void SoundManager::StopOnlySe() {
  if (onlySeAudioResource) onlySeAudioResource->Stop();
}

void SoundManager::SetCanPlayBackSound(bool flag) {
  settings_.SetInt(SOUND_BACK_SOUND, flag ? 1 : 0);
  const float volume = flag ? 1.0f : 0.0f;
  audioResource->SetVolume(volume);
  settings_.SetFloat(BACK_SOUND_VOLUME, volume);
  if (!curClipName.empty()) PlayBacksound(curClipName, flag);
}

void SoundManager::SetCanPlaySoundEffect(bool flag) {
  settings_.SetInt(SOUND_EFFECT, flag ? 1 : 0);
  SetEffectSoundVolume(flag ? 1.0f : 0.0f);
  if (flag && !curLoopNmae.empty()) PlayLoop(curLoopNmae);
}

void SoundManager::SetEffectSoundVolume(float volume) {
  effectSoundVolume = volume;
  if (loopAudioResource) loopAudioResource->SetVolume(volume);
  settings_.SetFloat(EFFECT_SOUND_VOLUME, volume);
  settings_.SetInt(SOUND_EFFECT, volume > 0 ? 1 : 0);
}

}  // namespace glorvin
