#pragma once
// The audio device of headless runs, of tests, and of machines without a sound card: plays
// nothing and remembers what would have played (which player, which clip, looping or not, at
// what volume, in what order), so a test can assert on it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/headless/SilentAudioSource.h"

namespace glorvin {

class SilentAudioDevice final : public AudioDevice {
 public:
  // Without a loader every clip is missing.
  explicit SilentAudioDevice(ClipLoader loader = {});

  std::unique_ptr<AudioSource> CreateSource(std::string_view name) override;
  ClipPtr LoadClip(std::string_view path) override;

  // Every start and stop of every player, oldest first.
  const std::vector<SilentAudioEvent>& Events() const { return journal_->events; }
  void ClearEvents() { journal_->events.clear(); }
  // How often each path was asked for, found or not.
  int LoadCount(std::string_view path) const;

  // Lets time pass for every live player.
  void Advance(double seconds);
  // The live player of that name (the first made, if several); nullptr when none.
  SilentAudioSource* FindSource(std::string_view name) const;

 private:
  ClipLoader loader_;
  std::shared_ptr<SilentAudioJournal> journal_ = std::make_shared<SilentAudioJournal>();
  std::map<std::string, int, std::less<>> loadCounts_;
};

}  // namespace glorvin
