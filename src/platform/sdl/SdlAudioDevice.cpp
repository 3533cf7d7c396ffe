#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/WavFile.h"
#include "platform/sdl/SdlHandles.h"

namespace glorvin {

namespace {
constexpr int BLOCK = 1 + SdlAudioDevice::ONE_SHOT_CHANNELS;
}

// Shared by the device and its players: a player may outlive the device and then plays nothing.
struct SdlAudioDevice::Mixer {
  bool open = false;
  int blocks = 0;
  std::vector<int> freeBlocks;
  struct Loaded {
    std::weak_ptr<const AudioClip> clip;
    SdlOwned<Mix_Chunk> chunk;
  };
  std::map<const AudioClip*, Loaded> chunks;

  // A block of channels for one player; -1 when the device is closed.
  int TakeBlock() {
    if (!open) return -1;
    int block;
    if (!freeBlocks.empty()) {
      block = freeBlocks.back();
      freeBlocks.pop_back();
    } else {
      block = blocks++;
      if (Mix_AllocateChannels(-1) < blocks * BLOCK) Mix_AllocateChannels(blocks * BLOCK);
    }
    const int first = block * BLOCK;
    Mix_GroupChannels(first + 1, first + BLOCK - 1, first);
    return first;
  }

  void GiveBack(int first) {
    if (!open || first < 0) return;
    Mix_HaltGroup(first);
    Mix_HaltChannel(first);
    freeBlocks.push_back(first / BLOCK);
  }

  Mix_Chunk* Chunk(const ClipPtr& clip) {
    // Chunks of clips nobody holds any more go first; a player holds the clips it plays.
    std::erase_if(chunks, [](const auto& entry) { return entry.second.clip.expired(); });
    if (auto it = chunks.find(clip.get()); it != chunks.end()) return it->second.chunk.get();
    const std::string wav = WavFile::Encode(*clip);
    SdlOwned<Mix_Chunk> chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk) return nullptr;
    return chunks.emplace(clip.get(), Loaded{clip, std::move(chunk)}).first->second.chunk.get();
  }

  void Close() {
    if (!open) return;
    Mix_HaltChannel(-1);
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
  }
};

namespace {

int MixVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

class SdlAudioSource final : public AudioSource {
 public:
  SdlAudioSource(std::string name, std::shared_ptr<SdlAudioDevice::Mixer> mixer)
      : AudioSource(std::move(name)), mixer_(std::move(mixer)), first_(mixer_->TakeBlock()) {}
  ~SdlAudioSource() override { mixer_->GiveBack(first_); }

  bool IsPlaying() const override {
    if (!Live()) return false;
    for (int c = first_; c < first_ + BLOCK; ++c) {
      if (Mix_Playing(c)) return true;
    }
    return false;
  }

 protected:
  void StartVoice(const ClipPtr& clip, bool loop, float volume) override {
    if (!Live()) return;
    Mix_Chunk* chunk = mixer_->Chunk(clip);
    if (!chunk) return;
    Mix_Volume(first_, MixVolume(volume));
    Mix_PlayChannel(first_, chunk, loop ? -1 : 0);
  }

  void StartOneShot(const ClipPtr& clip, float volume) override {
    if (!Live()) return;
    Mix_Chunk* chunk = mixer_->Chunk(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(first_);
    if (channel < 0) channel = Mix_GroupOldest(first_);
    if (channel < 0) return;
    oneShotClips_[static_cast<size_t>(channel - first_ - 1)] = clip;
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
  }

  void StopVoice() override {
    if (Live()) Mix_HaltChannel(first_);
  }

  void StopAll() override {
    if (!Live()) return;
    Mix_HaltChannel(first_);
    Mix_HaltGroup(first_);
  }

  void ApplyVolume(float volume) override {
    if (!Live()) return;
    for (int c = first_; c < first_ + BLOCK; ++c) Mix_Volume(c, MixVolume(volume));
  }

 private:
  bool Live() const { return first_ >= 0 && mixer_->open; }

  std::shared_ptr<SdlAudioDevice::Mixer> mixer_;
  int first_;
  // Keeps the clips of running one-shots (and so their chunks) alive.
  std::array<ClipPtr, SdlAudioDevice::ONE_SHOT_CHANNELS> oneShotClips_;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice(Log& log, ClipLoader loader)
    : mixer_(std::make_shared<Mixer>()), loader_(std::move(loader)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Debug(std::string("Sound off, no audio device: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log.Debug(std::string("Sound off, no audio device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer_->open = true;
}

SdlAudioDevice::~SdlAudioDevice() { mixer_->Close(); }

bool SdlAudioDevice::IsOpen() const { return mixer_->open; }

std::unique_ptr<AudioSource> SdlAudioDevice::CreateSource(std::string_view name) {
  return std::make_unique<SdlAudioSource>(std::string(name), mixer_);
}

ClipPtr SdlAudioDevice::LoadClip(std::string_view path) { return loader_ ? loader_(path) : nullptr; }

}  // namespace glorvin
