#pragma once
// A fresh runtime with the view layer installed: the shipped templates and art, the silent audio
// device (with the button click clip), and helpers to step frames and to click nodes through the
// event system as a player would.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "art/SpriteLibrary.h"
#include "fx/AudioManager.h"
#include "platform/Settings.h"
#include "platform/headless/SilentAudioDevice.h"
#include "scene/EventSystem.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "support/TestRuntime.h"
#include "ui/dialogs/UIModule.h"

namespace glorvin::test {

class UiFixture {
 public:
  UiFixture() {
    device =
        &rt.runtime().Install<AudioDevice>(std::make_unique<SilentAudioDevice>([](std::string_view path) -> ClipPtr {
          if (path != AudioManager::BUTTON_CLIP) return nullptr;
          return std::make_shared<AudioClip>(std::string(path), 100, 1, std::vector<int16_t>(20, 0));
        }));
    rt.runtime().Get<TemplateLibrary>().SetFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    rt.runtime().Get<SpriteLibrary>().SetAssetsFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    UIModule::Install(rt.runtime());
  }

  Runtime& runtime() { return rt.runtime(); }
  Scene& scene() { return rt.runtime().Get<Scene>(); }
  TemplateLibrary& templates() { return rt.runtime().Get<TemplateLibrary>(); }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) rt.Step();
  }

  // The centre of the node's rect on the screen.
  static Vec2 Centre(const Node& node) {
    Vec2 corners[4];
    node.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }

  // Presses and releases over the node's centre in two frames, as a finger would.
  void Tap(const Node& node) { TapAt(Centre(node)); }
  void TapAt(Vec2 point) {
    EventSystem& events = rt.runtime().Get<EventSystem>();
    events.PushScreenPointer(EventSystem::PointerAction::Down, 1, point);
    rt.Step();
    events.PushScreenPointer(EventSystem::PointerAction::Up, 1, point);
    rt.Step();
  }
  void BackKey() {
    rt.runtime().Get<EventSystem>().PushBackKey();
    rt.Step();
  }

  // Lets the click sound play (a fresh installation keeps it off).
  void SoundOn() { rt.settings().SetInt(AudioManager::IS_PLAY_SOUND, 1); }
  int ClickSounds() const {
    return static_cast<int>(
        std::count_if(device->Events().begin(), device->Events().end(), [](const SilentAudioEvent& e) {
          return e.kind != SilentAudioEvent::Kind::Stop && e.clip == AudioManager::BUTTON_CLIP;
        }));
  }

  bool LogHas(const std::vector<std::string>& lines, const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  TestRuntime rt;
  SilentAudioDevice* device = nullptr;
};

}  // namespace glorvin::test
