#include "platform/headless/SilentAudioDevice.h"

#include <utility>

namespace glorvin {

SilentAudioDevice::SilentAudioDevice(ClipLoader loader) : loader_(std::move(loader)) {}

std::unique_ptr<AudioSource> SilentAudioDevice::CreateSource(std::string_view name) {
  return std::make_unique<SilentAudioSource>(std::string(name), journal_);
}

ClipPtr SilentAudioDevice::LoadClip(std::string_view path) {
  auto it = loadCounts_.find(path);
  if (it == loadCounts_.end()) it = loadCounts_.emplace(std::string(path), 0).first;
  ++it->second;
  return loader_ ? loader_(path) : nullptr;
}

int SilentAudioDevice::LoadCount(std::string_view path) const {
  auto it = loadCounts_.find(path);
  return it == loadCounts_.end() ? 0 : it->second;
}

void SilentAudioDevice::Advance(double seconds) {
  for (SilentAudioSource* source : journal_->live) source->Advance(seconds);
}

SilentAudioSource* SilentAudioDevice::FindSource(std::string_view name) const {
  for (SilentAudioSource* source : journal_->live) {
    if (source->Name() == name) return source;
  }
  return nullptr;
}

}  // namespace glorvin
