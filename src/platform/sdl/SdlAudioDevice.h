#pragma once
// The desktop audio device, on SDL2_mixer: stereo at 44.1 kHz. Each player gets a block of mixer
// channels (one for what Play starts, a few for overlapping one-shots). Clips are handed to the
// mixer as WAV from memory, which converts them to the card's format, once per clip.
//
// Without a sound card (CI machines, a server) the device logs one line and stays silent: its
// players accept every call and never play.

#include <memory>
#include <string_view>

#include "platform/Audio.h"

namespace glorvin {

class Log;

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(Log& log, ClipLoader loader);
  ~SdlAudioDevice() override;

  bool IsOpen() const;
  std::unique_ptr<AudioSource> CreateSource(std::string_view name) override;
  ClipPtr LoadClip(std::string_view path) override;

  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int ONE_SHOT_CHANNELS = 4;

  struct Mixer;

 private:
  std::shared_ptr<Mixer> mixer_;
  ClipLoader loader_;
};

}  // namespace glorvin
