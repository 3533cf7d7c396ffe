// Every clip the game asks for exists, renders to real sound of a sensible length, and loops
// where it must without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "audio/ClipLibrary.h"
#include "fx/AudioManager.h"
#include "fx/SoundManager.h"
#include "platform/headless/SilentAudioDevice.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

struct GameClip {
  const char* path;
  double shortest;  // seconds
  double longest;
  bool loops;
};

constexpr GameClip GAME_CLIPS[] = {
    {"Audio/main_bg", 10, 30, true},
    {"Audio/slot_bg", 10, 30, true},
    {"Audio/slot", 0.25, 4, true},
    {"Audio/ding", 0.1, 2, false},
    {"Audio/reward", 0.5, 4, false},
    {"Audio/addCoin", 0.1, 1.5, false},
    {"Audio/golds animation", 0.5, 4, false},
    {"Audio/button", 0.02, 0.3, false},
    {"Audio/lotto_ball", 0.1, 1.5, false},
};

std::string Assets() { return std::string(GLORVIN_SOURCE_DIR) + "/assets"; }

// Rendered once for the whole program: the music takes a while under the sanitizers.
ClipPtr Rendered(const std::string& path) {
  static std::map<std::string, ClipPtr> cache;
  auto it = cache.find(path);
  if (it == cache.end()) it = cache.emplace(path, ClipLibrary(Assets()).Load(path)).first;
  return it->second;
}

std::vector<float> Mono(const AudioClip& clip, int channel) {
  std::vector<float> x;
  for (size_t i = static_cast<size_t>(channel); i < clip.Samples().size(); i += 2)
    x.push_back(clip.Samples()[i] / 32768.0f);
  return x;
}

TEST(GameClips, EveryClipPathHasARecipeAndNoRecipeIsStray) {
  std::vector<std::string> expected;
  for (const GameClip& c : GAME_CLIPS) expected.push_back(c.path);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ClipLibrary(Assets()).Paths(), expected);
  for (const GameClip& c : GAME_CLIPS) {
    auto recipe = ClipLibrary(Assets()).LoadRecipe(c.path);
    ASSERT_TRUE(recipe) << recipe.ErrorText();
    EXPECT_EQ(recipe->loop, c.loops) << c.path;
  }
}

TEST(GameClips, EachRendersAudibleUnclippedSoundOfASensibleLength) {
  for (const GameClip& c : GAME_CLIPS) {
    const ClipPtr clip = Rendered(c.path);
    ASSERT_TRUE(clip) << c.path;
    EXPECT_EQ(clip->Path(), c.path);
    EXPECT_EQ(clip->SampleRate(), 44100) << c.path;
    EXPECT_EQ(clip->Channels(), 2) << c.path;
    EXPECT_GE(clip->Duration(), c.shortest) << c.path;
    EXPECT_LE(clip->Duration(), c.longest) << c.path;
    for (int channel : {0, 1}) {
      const std::vector<float> x = Mono(*clip, channel);
      double sum = 0;
      double squares = 0;
      float peak = 0;
      for (float v : x) {
        sum += v;
        squares += double{v} * v;
        peak = std::max(peak, std::abs(v));
      }
      const double rms = std::sqrt(squares / static_cast<double>(x.size()));
      EXPECT_GT(20 * std::log10(rms), -40) << c.path << ": audible";
      EXPECT_LT(peak, 0.8f) << c.path << ": headroom, nothing clipped";
      EXPECT_LT(std::abs(sum / static_cast<double>(x.size())), 0.01) << c.path << ": no offset";
    }
  }
}

TEST(GameClips, LoopsHaveNoSeamAndOneShotsStartAndEndSilent) {
  for (const GameClip& c : GAME_CLIPS) {
    const ClipPtr clip = Rendered(c.path);
    ASSERT_TRUE(clip) << c.path;
    for (int channel : {0, 1}) {
      const std::vector<float> x = Mono(*clip, channel);
      if (c.loops) {
        // The jump from the last sample to the first is no bigger than the clip's ordinary steps.
        std::vector<float> steps;
        for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
        std::sort(steps.begin(), steps.end());
        EXPECT_LE(std::abs(x.front() - x.back()), steps[steps.size() * 99 / 100]) << c.path;
      } else {
        EXPECT_EQ(x.front(), 0.0f) << c.path;
        EXPECT_EQ(x.back(), 0.0f) << c.path;
      }
    }
  }
}

TEST(GameClips, TheGameLoadsThemThroughTheAudioDevice) {
  test::TestRuntime t;
  auto& device =
      t.runtime().Install<AudioDevice>(std::make_unique<SilentAudioDevice>(ClipLibrary(Assets(), &t.log()).Loader()));
  SoundManager& sound = SoundManager::Instance();
  sound.PlayOnlySe("Audio/ding", false);
  EXPECT_EQ(device.FindSource("OnlySeAudioResource")->Clip()->Name(), "ding");
  EXPECT_EQ(AudioManager::ins().SoundPlayer_button->Clip()->Name(), "button");
  EXPECT_TRUE(t.errors.empty());
}

}  // namespace
}  // namespace glorvin
