#pragma once
// The view layer with the slot machine's components and every sound clip present (so a test can
// count the reels' "ding"), and a reel made in code on the root canvas from the shipped cell
// template and symbols.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "art/SpriteLibrary.h"
#include "games/slot/SlotGameModule.h"
#include "games/slot/SlotMachine.h"
#include "games/slot/SlotMachineItem.h"
#include "platform/headless/SilentAudioDevice.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "support/TestRuntime.h"
#include "ui/dialogs/UIModule.h"

namespace glorvin::test {

class SlotFixture : public ::testing::Test {
 protected:
  static constexpr float CELL = 140;

  SlotFixture() {
    device = &runtime().Install<AudioDevice>(std::make_unique<SilentAudioDevice>([](std::string_view path) -> ClipPtr {
      return std::make_shared<AudioClip>(std::string(path), 100, 1, std::vector<int16_t>(20, 0));
    }));
    runtime().Get<TemplateLibrary>().SetFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    runtime().Get<SpriteLibrary>().SetAssetsFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    UIModule::Install(runtime());
    SlotGameModule::Install(runtime());
  }

  Runtime& runtime() { return rt.runtime(); }
  Scene& scene() { return runtime().Get<Scene>(); }

  SlotMachine& Reel() {
    Node& node = scene().CreateNode("Reel", &scene().RootCanvas());
    node.SetSizeDelta({240, CELL});
    // Its fields are in place before it wakes.
    node.SetActive(false);
    SlotMachine& reel = node.AddComponent<SlotMachine>();
    for (int k = 0; k < 9; ++k) reel.randomSprites.push_back("slot/symbol" + std::to_string(k));
    reel.itemTemplate = "Games/SlotMachineItem";
    reel.itemHeightUnit = CELL;
    node.SetActive(true);
    return reel;
  }

  // Frames of 1/30 s until `done` or `seconds` of game time.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 30) {
      if (done()) return true;
      rt.Step();
    }
    return done();
  }

  int Plays(const std::string& clip) const {
    return static_cast<int>(std::count_if(device->Events().begin(), device->Events().end(), [&](const auto& e) {
      return e.kind != SilentAudioEvent::Kind::Stop && e.clip == clip;
    }));
  }

  TestRuntime rt;
  SilentAudioDevice* device = nullptr;
};

}  // namespace glorvin::test
