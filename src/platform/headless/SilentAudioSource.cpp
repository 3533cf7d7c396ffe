#include "platform/headless/SilentAudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glorvin {

SilentAudioSource::SilentAudioSource(std::string name, std::shared_ptr<SilentAudioJournal> journal)
    : AudioSource(std::move(name)), journal_(std::move(journal)) {
  journal_->live.push_back(this);
}

SilentAudioSource::~SilentAudioSource() { std::erase(journal_->live, this); }

void SilentAudioSource::Advance(double seconds) {
  if (voicePlaying_) {
    position_ += seconds;
    if (voiceLoops_ && voiceDuration_ > 0) {
      position_ = std::fmod(position_, voiceDuration_);
    } else if (position_ >= voiceDuration_) {
      voicePlaying_ = false;
      position_ = 0;
    }
  }
  for (double& left : oneShotsLeft_) left -= seconds;
  std::erase_if(oneShotsLeft_, [](double left) { return left <= 0; });
}

void SilentAudioSource::StartVoice(const ClipPtr& clip, bool loop, float volume) {
  voicePlaying_ = true;
  voiceLoops_ = loop;
  voiceDuration_ = clip->Duration();
  position_ = 0;
  journal_->events.push_back({SilentAudioEvent::Kind::Play, Name(), clip->Path(), loop, volume});
}

void SilentAudioSource::StartOneShot(const ClipPtr& clip, float volume) {
  oneShotsLeft_.push_back(clip->Duration());
  journal_->events.push_back({SilentAudioEvent::Kind::PlayOneShot, Name(), clip->Path(), false, volume});
}

void SilentAudioSource::StopVoice() {
  voicePlaying_ = false;
  position_ = 0;
}

void SilentAudioSource::StopAll() {
  StopVoice();
  oneShotsLeft_.clear();
  journal_->events.push_back({SilentAudioEvent::Kind::Stop, Name(), {}, false, Volume()});
}

}  // namespace glorvin
