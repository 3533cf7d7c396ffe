#pragma once
// The desktop audio device, on SDL2_mixer: stereo at 44.1 kHz. Each player gets a block of mixer
// channels (one for what Play starts, a few for overlapping one-shots). Clips are handed to the
// mixer as WAV from memory, which converts them to the card's format, once per clip.
//
// Opening the sound card can take long (with no card at all ALSA probes for about a tenth of a
// second), so the game makes its device Deferred, has it open the card on a thread once the first
// frame is out (OpenInBackground) and takes the result in Poll, once a frame. Until then players
// may be made and used: what Play starts waits and begins when the card is open, one-shots asked
// for meanwhile are dropped.
//
// Without a sound card (CI machines, a server) the device logs one line and stays silent: its
// players accept every call and never play.

#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Audio.h"

namespace glorvin {

class Log;

class SdlAudioDevice final : public AudioDevice {
 public:
  // Opens the card now.
  SdlAudioDevice(Log& log, ClipLoader loader);
  // A device that opens the card only when told to (OpenInBackground).
  static std::unique_ptr<SdlAudioDevice> Deferred(Log& log, ClipLoader loader);
  ~SdlAudioDevice() override;

  // Starts opening the card on a thread of its own (once); a `loader` given replaces the one the
  // device was made with.
  void OpenInBackground(ClipLoader loader = {});
  bool IsOpen() const;
  // True until the card is open or has failed to open.
  bool Opening() const;
  // Takes the background opening's result when it is done (waits for it with `wait`), starting
  // what the players were asked to play meanwhile.
  void Poll(bool wait = false);
  std::unique_ptr<AudioSource> CreateSource(std::string_view name) override;
  ClipPtr LoadClip(std::string_view path) override;

  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int ONE_SHOT_CHANNELS = 4;

  struct Mixer;

 private:
  SdlAudioDevice(Log& log, ClipLoader loader, bool deferred);

  Log& log_;
  std::shared_ptr<Mixer> mixer_;
  ClipLoader loader_;
  // Empty when the card opened; otherwise why not.
  std::future<std::string> opening_;
};

}  // namespace glorvin
