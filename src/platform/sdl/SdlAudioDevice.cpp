#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/WavFile.h"
#include "platform/sdl/LoadedLibraries.h"

namespace glorvin {

namespace {

constexpr int BLOCK = 1 + SdlAudioDevice::ONE_SHOT_CHANNELS;

// Empty when the card is open; otherwise why not (and SDL's audio is shut again).
std::string OpenCard() {
  const MixerLibrary* mix = MixerLibrary::Get();
  if (!mix) return "SDL_mixer is not installed";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  if (mix->OpenAudio(SdlAudioDevice::SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why;
  }
  return {};
}

struct ChunkRelease {
  void operator()(Mix_Chunk* chunk) const { MixerLibrary::Get()->FreeChunk(chunk); }
};

// A player that was made before the card opened is told when it has.
class WaitsForTheCard {
 public:
  virtual void CardOpened() = 0;

 protected:
  ~WaitsForTheCard() = default;
};

}  // namespace

// Shared by the device and its players: a player may outlive the device and then plays nothing.
struct SdlAudioDevice::Mixer {
  const MixerLibrary* mix = nullptr;
  bool open = false;
  bool opening = false;
  int blocks = 0;
  std::vector<int> freeBlocks;
  std::vector<WaitsForTheCard*> waiting;
  struct Loaded {
    std::weak_ptr<const AudioClip> clip;
    std::unique_ptr<Mix_Chunk, ChunkRelease> chunk;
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
      if (mix->AllocateChannels(-1) < blocks * BLOCK) mix->AllocateChannels(blocks * BLOCK);
    }
    const int first = block * BLOCK;
    mix->GroupChannels(first + 1, first + BLOCK - 1, first);
    return first;
  }

  void GiveBack(int first) {
    if (!open || first < 0) return;
    mix->HaltGroup(first);
    mix->HaltChannel(first);
    freeBlocks.push_back(first / BLOCK);
  }

  Mix_Chunk* Chunk(const ClipPtr& clip) {
    // Chunks of clips nobody holds any more go first; a player holds the clips it plays.
    std::erase_if(chunks, [](const auto& entry) { return entry.second.clip.expired(); });
    if (auto it = chunks.find(clip.get()); it != chunks.end()) return it->second.chunk.get();
    const std::string wav = WavFile::Encode(*clip);
    std::unique_ptr<Mix_Chunk, ChunkRelease> chunk(
        mix->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk) return nullptr;
    return chunks.emplace(clip.get(), Loaded{clip, std::move(chunk)}).first->second.chunk.get();
  }

  void Opened(const std::string& failure, Log& log) {
    opening = false;
    if (!failure.empty()) {
      log.Debug("Sound off, no audio device: " + failure);
    } else {
      mix = MixerLibrary::Get();
      open = true;
    }
    for (WaitsForTheCard* player : std::exchange(waiting, {})) player->CardOpened();
  }

  void Close() {
    if (!open) return;
    mix->HaltChannel(-1);
    chunks.clear();
    mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
  }
};

namespace {

int MixVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

class SdlAudioSource final : public AudioSource, private WaitsForTheCard {
 public:
  SdlAudioSource(std::string name, std::shared_ptr<SdlAudioDevice::Mixer> mixer)
      : AudioSource(std::move(name)), mixer_(std::move(mixer)), first_(mixer_->TakeBlock()) {
    if (mixer_->opening) mixer_->waiting.push_back(this);
  }
  ~SdlAudioSource() override {
    std::erase(mixer_->waiting, static_cast<WaitsForTheCard*>(this));
    mixer_->GiveBack(first_);
  }

  bool IsPlaying() const override {
    if (mixer_->opening) return waitingVoice_.has_value();
    if (!Live()) return false;
    for (int c = first_; c < first_ + BLOCK; ++c) {
      if (mixer_->mix->Playing(c)) return true;
    }
    return false;
  }

 protected:
  void StartVoice(const ClipPtr& clip, bool loop, float volume) override {
    if (mixer_->opening) waitingVoice_ = Voice{clip, loop};
    if (!Live()) return;
    Mix_Chunk* chunk = mixer_->Chunk(clip);
    if (!chunk) return;
    mixer_->mix->Volume(first_, MixVolume(volume));
    mixer_->mix->PlayChannelTimed(first_, chunk, loop ? -1 : 0, -1);
  }

  // A one-shot asked for before the card is open is dropped: it would sound late.
  void StartOneShot(const ClipPtr& clip, float volume) override {
    if (!Live()) return;
    Mix_Chunk* chunk = mixer_->Chunk(clip);
    if (!chunk) return;
    int channel = mixer_->mix->GroupAvailable(first_);
    if (channel < 0) channel = mixer_->mix->GroupOldest(first_);
    if (channel < 0) return;
    oneShotClips_[static_cast<size_t>(channel - first_ - 1)] = clip;
    mixer_->mix->Volume(channel, MixVolume(volume));
    mixer_->mix->PlayChannelTimed(channel, chunk, 0, -1);
  }

  void StopVoice() override {
    waitingVoice_.reset();
    if (Live()) mixer_->mix->HaltChannel(first_);
  }

  void StopAll() override {
    waitingVoice_.reset();
    if (!Live()) return;
    mixer_->mix->HaltChannel(first_);
    mixer_->mix->HaltGroup(first_);
  }

  void ApplyVolume(float volume) override {
    if (!Live()) return;
    for (int c = first_; c < first_ + BLOCK; ++c) mixer_->mix->Volume(c, MixVolume(volume));
  }

 private:
  struct Voice {
    ClipPtr clip;
    bool loop = false;
  };

  void CardOpened() override {
    first_ = mixer_->TakeBlock();
    if (!Live()) return;
    ApplyVolume(Volume());
    if (std::optional<Voice> voice = std::exchange(waitingVoice_, std::nullopt)) {
      StartVoice(voice->clip, voice->loop, Volume());
    }
  }

  bool Live() const { return first_ >= 0 && mixer_->open; }

  std::shared_ptr<SdlAudioDevice::Mixer> mixer_;
  int first_;
  // What Play started while the card was being opened.
  std::optional<Voice> waitingVoice_;
  // Keeps the clips of running one-shots (and so their chunks) alive.
  std::array<ClipPtr, SdlAudioDevice::ONE_SHOT_CHANNELS> oneShotClips_;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice(Log& log, ClipLoader loader, bool deferred)
    : log_(log), mixer_(std::make_shared<Mixer>()), loader_(std::move(loader)) {
  if (deferred) {
    mixer_->opening = true;
  } else {
    mixer_->Opened(OpenCard(), log_);
  }
}

SdlAudioDevice::SdlAudioDevice(Log& log, ClipLoader loader) : SdlAudioDevice(log, std::move(loader), false) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Deferred(Log& log, ClipLoader loader) {
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(log, std::move(loader), true));
}

SdlAudioDevice::~SdlAudioDevice() {
  if (opening_.valid()) {
    Poll(true);
  } else {
    mixer_->opening = false;
  }
  mixer_->Close();
}

void SdlAudioDevice::OpenInBackground(ClipLoader loader) {
  if (loader) loader_ = std::move(loader);
  if (mixer_->opening && !opening_.valid()) {
    opening_ = std::async(std::launch::async, [] {
      std::string why = OpenCard();
      // SDL keeps per-thread state (its error text) that only its own threads free at their end.
      SDL_TLSCleanup();
      return why;
    });
  }
}

bool SdlAudioDevice::IsOpen() const { return mixer_->open; }

bool SdlAudioDevice::Opening() const { return mixer_->opening; }

void SdlAudioDevice::Poll(bool wait) {
  if (!opening_.valid()) return;
  if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  mixer_->Opened(opening_.get(), log_);
}

std::unique_ptr<AudioSource> SdlAudioDevice::CreateSource(std::string_view name) {
  return std::make_unique<SdlAudioSource>(std::string(name), mixer_);
}

ClipPtr SdlAudioDevice::LoadClip(std::string_view path) { return loader_ ? loader_(path) : nullptr; }

}  // namespace glorvin
