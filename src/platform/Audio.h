#pragma once
// What the game plays sound through. An AudioDevice (a runtime service installed by the app:
// SDL2_mixer on desktop, the silent device in headless runs and tests) turns resource paths into
// clips and makes players. A player (AudioSource) has one clip it plays with Play, looping or
// not, and any number of overlapping one-shots (clicks) on top.
//
// The state every player shares (clip, loop flag, volume, active flag) lives in this base; a
// backend only starts and stops voices. An inactive player plays nothing, as a player on a
// deactivated scene object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glorvin {

// Decoded 16-bit PCM, interleaved by channel.
class AudioClip {
 public:
  AudioClip(std::string path, int32_t sampleRate, int32_t channels, std::vector<int16_t> samples);

  // The resource path it was loaded from ("Audio/ding").
  const std::string& Path() const { return path_; }
  // The last segment of the path ("ding").
  const std::string& Name() const { return name_; }
  int32_t SampleRate() const { return sampleRate_; }
  int32_t Channels() const { return channels_; }
  size_t FrameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
  double Duration() const { return static_cast<double>(FrameCount()) / sampleRate_; }
  const std::vector<int16_t>& Samples() const { return samples_; }

 private:
  std::string path_;
  std::string name_;
  int32_t sampleRate_;
  int32_t channels_;
  std::vector<int16_t> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioSource {
 public:
  explicit AudioSource(std::string name) : name_(std::move(name)) {}
  virtual ~AudioSource() = default;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  const std::string& Name() const { return name_; }

  // A new clip stops what Play started (one-shots go on).
  void SetClip(ClipPtr clip);
  const ClipPtr& Clip() const { return clip_; }
  // Read at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }
  // Clamped to 0..1; applies at once to everything this player is playing.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  // Deactivating stops everything; an inactive player ignores Play and PlayOneShot.
  void SetActive(bool active);
  bool Active() const { return active_; }

  // Plays the clip from its start, cutting off what the last Play started.
  void Play();
  // Plays `clip` once over whatever is playing; several may overlap.
  void PlayOneShot(const ClipPtr& clip);
  void Stop();
  virtual bool IsPlaying() const = 0;

 protected:
  virtual void StartVoice(const ClipPtr& clip, bool loop, float volume) = 0;
  virtual void StartOneShot(const ClipPtr& clip, float volume) = 0;
  virtual void StopVoice() = 0;
  virtual void StopAll() = 0;
  virtual void ApplyVolume(float volume) = 0;

 private:
  std::string name_;
  ClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool active_ = true;
};

class AudioDevice {
 public:
  // Turns a resource path into a clip; nullptr when there is no such resource.
  using ClipLoader = std::function<ClipPtr(std::string_view path)>;

  virtual ~AudioDevice() = default;

  // A new player, named after the scene object that would carry it.
  virtual std::unique_ptr<AudioSource> CreateSource(std::string_view name) = 0;
  // The clip at a resource path ("Audio/ding"); nullptr when missing.
  virtual ClipPtr LoadClip(std::string_view path) = 0;
};

}  // namespace glorvin
