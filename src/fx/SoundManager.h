#pragma once
// The game's sound: background music, one looping effect (the spinning reels) and one one-shot
// effect at a time, plus the player's music and sound switches, kept in the stored settings.
// Clips are loaded by resource path and cached; a missing clip is not cached, so it is asked for
// again at the next request.
//
// A runtime service: it takes the runtime's AudioDevice (the wiring installs one, or gives the
// silent device as its fallback) and its players live as long as it does, across every change of
// screen.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Audio.h"

namespace glorvin {

class Runtime;
class Settings;

class SoundManager {
 public:
  explicit SoundManager(Runtime& runtime);
  ~SoundManager();
  static SoundManager& Instance();

  // Stored-settings keys.
  static constexpr const char* SOUND_BACK_SOUND = "SoundBackSound";
  static constexpr const char* SOUND_EFFECT = "SoundEffect";
  static constexpr const char* BACK_SOUND_VOLUME = "BackSoundVolume";
  static constexpr const char* EFFECT_SOUND_VOLUME = "EffectSoundVolume";

  bool CanPlayBackSound();
  bool CanPlaySoundEffect();

  // Switches the background music; callers pass CanPlayBackSound(). The same music keeps playing.
  void PlayBacksound(const std::string& name, bool canPlay);
  void PlayLoop(const std::string& path);
  void StopLoop();
  // A new one-shot cuts off the one before.
  void PlayOnlySe(const std::string& path, bool isLoop);
  void StopOnlySe();
  // The switches of the settings page.
  void SetCanPlayBackSound(bool flag);
  void SetCanPlaySoundEffect(bool flag);
  void SetEffectSoundVolume(float volume);

  ClipPtr LoadAudioClip(const std::string& path);

  // The music player, on the manager's own object.
  std::unique_ptr<AudioSource> audioResource;
  // Made on first use.
  std::unique_ptr<AudioSource> onlySeAudioResource;
  std::unique_ptr<AudioSource> loopAudioResource;
  std::map<std::string, ClipPtr, std::less<>> sounds;
  std::string curClipName;
  std::string curLoopNmae;
  float effectSoundVolume = 1.0f;

 private:
  AudioDevice& device_;
  Settings& settings_;
};

}  // namespace glorvin
