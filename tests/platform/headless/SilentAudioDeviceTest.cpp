#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "platform/headless/SilentAudioDevice.h"

namespace glorvin {
namespace {

using Kind = SilentAudioEvent::Kind;

ClipPtr Clip(const std::string& path, double seconds) {
  return std::make_shared<AudioClip>(path, 100, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 100), 0));
}

class SilentAudioDeviceTest : public ::testing::Test {
 protected:
  SilentAudioDevice device{[this](std::string_view path) -> ClipPtr {
    auto it = clips.find(std::string(path));
    return it == clips.end() ? nullptr : it->second;
  }};
  std::map<std::string, ClipPtr> clips{{"Audio/a", Clip("Audio/a", 2)}, {"Audio/b", Clip("Audio/b", 1)}};
};

TEST_F(SilentAudioDeviceTest, LoadsThroughItsLoaderAndCountsEveryAsk) {
  EXPECT_EQ(device.LoadClip("Audio/a"), clips["Audio/a"]);
  EXPECT_EQ(device.LoadClip("Audio/none"), nullptr);
  EXPECT_EQ(device.LoadClip("Audio/none"), nullptr);
  EXPECT_EQ(device.LoadCount("Audio/a"), 1);
  EXPECT_EQ(device.LoadCount("Audio/none"), 2);
  EXPECT_EQ(device.LoadCount("Audio/b"), 0);
  EXPECT_EQ(SilentAudioDevice().LoadClip("Audio/a"), nullptr) << "without a loader everything is missing";
}

TEST_F(SilentAudioDeviceTest, JournalsPlaysAndStopsInOrder) {
  auto music = device.CreateSource("music");
  auto click = device.CreateSource("click");
  music->SetClip(clips["Audio/a"]);
  music->SetLoop(true);
  music->SetVolume(0.5f);
  music->Play();
  click->PlayOneShot(clips["Audio/b"]);
  music->Stop();
  const std::vector<SilentAudioEvent>& e = device.Events();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].kind, Kind::Play);
  EXPECT_EQ(e[0].source, "music");
  EXPECT_EQ(e[0].clip, "Audio/a");
  EXPECT_TRUE(e[0].loop);
  EXPECT_FLOAT_EQ(e[0].volume, 0.5f);
  EXPECT_EQ(e[1].kind, Kind::PlayOneShot);
  EXPECT_EQ(e[1].source, "click");
  EXPECT_EQ(e[1].clip, "Audio/b");
  EXPECT_EQ(e[2].kind, Kind::Stop);
  EXPECT_EQ(e[2].source, "music");
  EXPECT_EQ(device.FindSource("click"), click.get());
  click.reset();
  EXPECT_EQ(device.FindSource("click"), nullptr) << "a destroyed player is gone";
}

TEST_F(SilentAudioDeviceTest, KeepsTimeWhenAdvanced) {
  auto source = device.CreateSource("s");
  auto* silent = device.FindSource("s");
  source->SetClip(clips["Audio/a"]);
  source->Play();
  device.Advance(1.5);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(silent->Position(), 1.5);
  device.Advance(0.5);
  EXPECT_FALSE(source->IsPlaying()) << "a clip that does not loop ends";

  source->SetLoop(true);
  source->Play();
  device.Advance(2.5);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(silent->Position(), 0.5) << "a loop wraps";
  source->Play();
  EXPECT_DOUBLE_EQ(silent->Position(), 0.0) << "Play starts from the beginning";
}

TEST_F(SilentAudioDeviceTest, OneShotsOverlapAndEndOnTheirOwn) {
  auto source = device.CreateSource("s");
  auto* silent = device.FindSource("s");
  source->PlayOneShot(clips["Audio/b"]);
  device.Advance(0.5);
  source->PlayOneShot(clips["Audio/b"]);
  EXPECT_EQ(silent->OneShotsPlaying(), 2u);
  EXPECT_FALSE(silent->VoicePlaying()) << "one-shots leave the clip of the player alone";
  device.Advance(0.6);
  EXPECT_EQ(silent->OneShotsPlaying(), 1u);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying()) << "Stop ends one-shots too";
}

TEST_F(SilentAudioDeviceTest, PlayerRulesShared) {
  auto source = device.CreateSource("s");
  auto* silent = device.FindSource("s");

  source->Play();
  EXPECT_TRUE(device.Events().empty()) << "nothing to play without a clip";
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(device.Events().empty());

  source->SetClip(clips["Audio/a"]);
  source->Play();
  source->SetClip(clips["Audio/b"]);
  EXPECT_FALSE(silent->VoicePlaying()) << "a new clip stops the old one";

  source->PlayOneShot(clips["Audio/b"]);
  source->SetActive(false);
  EXPECT_FALSE(source->IsPlaying()) << "deactivating stops everything";
  device.ClearEvents();
  source->Play();
  source->PlayOneShot(clips["Audio/b"]);
  EXPECT_TRUE(device.Events().empty()) << "an inactive player plays nothing";
  source->SetActive(true);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());

  for (auto [in, out] : {std::pair{-1.0f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}}) {
    source->SetVolume(in);
    EXPECT_FLOAT_EQ(source->Volume(), out) << in;
  }
}

TEST(SilentAudioDevice, PlayersAndDeviceMayEndInEitherOrder) {
  std::unique_ptr<AudioSource> survivor;
  {
    SilentAudioDevice device;
    survivor = device.CreateSource("s");
  }
  survivor->PlayOneShot(Clip("Audio/x", 1));
  EXPECT_TRUE(survivor->IsPlaying());
  survivor.reset();
}

}  // namespace
}  // namespace glorvin
