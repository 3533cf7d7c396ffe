#pragma once
// A player of the silent device: plays nothing, keeps time only when the device is advanced, and
// writes every start and stop to the device's journal.

#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace glorvin {

struct SilentAudioEvent {
  enum class Kind { Play, PlayOneShot, Stop };
  Kind kind;
  std::string source;  // the player's name
  std::string clip;    // the clip's path; empty for Stop
  bool loop = false;
  float volume = 0;
};

class SilentAudioSource;

// Shared by the device and its players, so either may go first.
struct SilentAudioJournal {
  std::vector<SilentAudioEvent> events;
  std::vector<SilentAudioSource*> live;
};

class SilentAudioSource final : public AudioSource {
 public:
  SilentAudioSource(std::string name, std::shared_ptr<SilentAudioJournal> journal);
  ~SilentAudioSource() override;

  bool IsPlaying() const override { return voicePlaying_ || !oneShotsLeft_.empty(); }
  // Seconds into what Play started (wrapped when it loops).
  double Position() const { return position_; }
  bool VoicePlaying() const { return voicePlaying_; }
  size_t OneShotsPlaying() const { return oneShotsLeft_.size(); }
  // Lets time pass: a voice that does not loop and one-shots end with their clips.
  void Advance(double seconds);

 protected:
  void StartVoice(const ClipPtr& clip, bool loop, float volume) override;
  void StartOneShot(const ClipPtr& clip, float volume) override;
  void StopVoice() override;
  void StopAll() override;
  void ApplyVolume(float) override {}

 private:
  std::shared_ptr<SilentAudioJournal> journal_;
  bool voicePlaying_ = false;
  bool voiceLoops_ = false;
  double voiceDuration_ = 0;
  double position_ = 0;
  std::vector<double> oneShotsLeft_;
};

}  // namespace glorvin
