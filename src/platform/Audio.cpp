#include "platform/Audio.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace glorvin {

AudioClip::AudioClip(std::string path, int32_t sampleRate, int32_t channels, std::vector<int16_t> samples)
    : path_(std::move(path)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  assert(sampleRate_ > 0 && channels_ > 0 && samples_.size() % static_cast<size_t>(channels_) == 0);
  const size_t slash = path_.find_last_of('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void AudioSource::SetClip(ClipPtr clip) {
  if (clip == clip_) return;
  StopVoice();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as silence
  ApplyVolume(volume_);
}

void AudioSource::SetActive(bool active) {
  if (active_ && !active) StopAll();
  active_ = active;
}

void AudioSource::Play() {
  if (!active_ || !clip_) return;
  StartVoice(clip_, loop_, volume_);
}

void AudioSource::PlayOneShot(const ClipPtr& clip) {
  if (!active_ || !clip) return;
  StartOneShot(clip, volume_);
}

void AudioSource::Stop() { StopAll(); }

}  // namespace glorvin
