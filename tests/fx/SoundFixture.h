#pragma once
// A runtime with the silent audio device and a handful of short clips, some of them missing
// until a test adds them.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/SilentAudioDevice.h"
#include "support/TestRuntime.h"

namespace glorvin::test {

class SoundFixture {
 public:
  SoundFixture() {
    device =
        &t.runtime().Install<AudioDevice>(std::make_unique<SilentAudioDevice>([this](std::string_view path) -> ClipPtr {
          auto it = clips.find(std::string(path));
          return it == clips.end() ? nullptr : it->second;
        }));
    for (const char* path : {"Audio/main_bg", "Audio/slot_bg", "Audio/slot", "Audio/ding", "Audio/reward",
                             "Audio/addCoin", "Audio/golds animation", "Audio/button"}) {
      AddClip(path, 4.0);
    }
  }

  void AddClip(const std::string& path, double seconds) {
    clips[path] =
        std::make_shared<AudioClip>(path, 100, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 100), 0));
  }

  // The player of that name, which must exist.
  SilentAudioSource& Player(const char* name) {
    SilentAudioSource* source = device->FindSource(name);
    if (!source) throw std::runtime_error(std::string("no player ") + name);
    return *source;
  }

  // The plays (Play and PlayOneShot) of one player, as clip paths.
  std::vector<std::string> Plays(const char* name) const {
    std::vector<std::string> paths;
    for (const SilentAudioEvent& e : device->Events()) {
      if (e.source == name && e.kind != SilentAudioEvent::Kind::Stop) paths.push_back(e.clip);
    }
    return paths;
  }

  // Every play of every player.
  std::vector<std::string> AllPlays() const {
    std::vector<std::string> paths;
    for (const SilentAudioEvent& e : device->Events()) {
      if (e.kind != SilentAudioEvent::Kind::Stop) paths.push_back(e.source + ": " + e.clip);
    }
    return paths;
  }

  TestRuntime t;
  SilentAudioDevice* device;
  std::map<std::string, ClipPtr> clips;
};

}  // namespace glorvin::test
