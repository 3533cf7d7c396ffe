#pragma once
// A test runtime with the game's screens installed over a scripted native SDK, so that every
// analytics event, toast, advertisement and reward video the screens ask for is a recorded native
// call, and a silent audio device that has a clip for every path, so that every sound the screens
// play is recorded too. Input goes through the event system as a player's would.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "art/SpriteLibrary.h"
#include "platform/headless/SilentAudioDevice.h"
#include "scene/EventSystem.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "sdk/Kiv.h"
#include "sdk/bridge/NativeMethods.h"
#include "support/TestRuntime.h"
#include "support/sdk/ScriptedSdk.h"
#include "ui/startup/GameScreens.h"

namespace glorvin::test {

class ScreensFixture : public ::testing::Test {
 protected:
  ScreensFixture() {
    Runtime& r = rt.runtime();
    sdk = &r.Install<NativeSdk>(std::make_unique<ScriptedSdk>());
    sdk->boolResults[native_method::HAS_REWARDED_VIDEO] = true;
    audio = &r.Install<AudioDevice>(std::make_unique<SilentAudioDevice>([](std::string_view path) -> ClipPtr {
      return std::make_shared<AudioClip>(std::string(path), 100, 1, std::vector<int16_t>(20, 0));
    }));
    r.Get<TemplateLibrary>().SetFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    r.Get<SpriteLibrary>().SetAssetsFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    r.Get<Kiv>();
    GameScreens::Install(r);
  }

  Runtime& runtime() { return rt.runtime(); }
  template <class T>
  T& Get() {
    return rt.runtime().Get<T>();
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) rt.Step();
  }
  void Seconds(double seconds) { rt.Run(seconds); }

  static Vec2 Centre(const Node& node) {
    Vec2 corners[4];
    node.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  void Tap(const Node& node) { TapAt(Centre(node)); }
  void TapAt(Vec2 point) {
    EventSystem& events = Get<EventSystem>();
    events.PushScreenPointer(EventSystem::PointerAction::Down, 1, point);
    rt.Step();
    events.PushScreenPointer(EventSystem::PointerAction::Up, 1, point);
    rt.Step();
  }

  // The analytics events sent, as "name" or "name=value".
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& call : sdk->CallsOf(native_method::TRACK_EVENT)) {
      const std::string name = std::get<std::string>(call.args.at(0));
      const std::string value = std::get<std::string>(call.args.at(2));
      out.push_back(value.empty() ? name : name + "=" + value);
    }
    return out;
  }
  int EventCount(const std::string& event) const {
    const auto all = Events();
    return static_cast<int>(std::count(all.begin(), all.end(), event));
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (const auto& call : sdk->CallsOf(native_method::SHOW_TOAST))
      out.push_back(std::get<std::string>(call.args.at(0)));
    return out;
  }
  // One-shot sounds started, by clip path.
  int SoundCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(
        audio->Events().begin(), audio->Events().end(),
        [&](const SilentAudioEvent& e) { return e.kind != SilentAudioEvent::Kind::Stop && e.clip == clip; }));
  }
  bool ErrorLogged(const std::string& part) const {
    return std::any_of(rt.errors.begin(), rt.errors.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  TestRuntime rt;
  ScriptedSdk* sdk = nullptr;
  SilentAudioDevice* audio = nullptr;
};

}  // namespace glorvin::test
