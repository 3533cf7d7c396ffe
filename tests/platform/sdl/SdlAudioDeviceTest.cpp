// The SDL mixer backend, on SDL's dummy driver (mixes in real time, needs no sound card) and on a
// driver that cannot open.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/SdlAudioDevice.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

ClipPtr Tone(const std::string& path, double seconds) {
  std::vector<int16_t> pcm(static_cast<size_t>(seconds * 44100) * 2);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((i / 2) % 100 * 100);
  return std::make_shared<AudioClip>(path, 44100, 2, std::move(pcm));
}

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  std::unique_ptr<SdlAudioDevice> Open(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    auto device = std::make_unique<SdlAudioDevice>(t.log(), [](std::string_view path) -> ClipPtr {
      return path == "Audio/tone" ? Tone("Audio/tone", 0.5) : nullptr;
    });
    unsetenv("SDL_AUDIODRIVER");
    return device;
  }
  test::TestRuntime t;
};

TEST_F(SdlAudioDeviceTest, PlaysLoopsAndStopsOnTheDummyDriver) {
  auto device = Open("dummy");
  ASSERT_TRUE(device->IsOpen()) << (t.debugLines.empty() ? "" : t.debugLines.back());
  auto music = device->CreateSource("music");
  auto effects = device->CreateSource("effects");
  const ClipPtr tone = device->LoadClip("Audio/tone");
  ASSERT_TRUE(tone);
  EXPECT_EQ(device->LoadClip("Audio/none"), nullptr);

  music->SetClip(tone);
  music->SetLoop(true);
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(effects->IsPlaying()) << "players have channels of their own";
  music->SetVolume(0.3f);
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());

  // More one-shots than channels: the oldest is cut, nothing fails.
  for (int i = 0; i < SdlAudioDevice::ONE_SHOT_CHANNELS + 2; ++i) effects->PlayOneShot(tone);
  EXPECT_TRUE(effects->IsPlaying());
  effects->SetActive(false);
  EXPECT_FALSE(effects->IsPlaying());

  // A player made after others were dropped reuses their channels.
  effects.reset();
  auto again = device->CreateSource("again");
  again->PlayOneShot(Tone("Audio/other", 0.2));
  EXPECT_TRUE(again->IsPlaying());
  music.reset();
  device.reset();
  EXPECT_FALSE(again->IsPlaying()) << "a player outliving its device is silent";
  again->PlayOneShot(tone);
}

TEST_F(SdlAudioDeviceTest, WithoutADeviceLogsOneLineAndStaysSilent) {
  auto device = Open("no-such-driver");
  EXPECT_FALSE(device->IsOpen());
  EXPECT_EQ(t.debugLines.size(), 1u);
  EXPECT_TRUE(t.errors.empty()) << "a machine without sound is not an error";
  auto source = device->CreateSource("s");
  source->SetClip(device->LoadClip("Audio/tone"));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(source->Clip());
  source->SetVolume(0.5f);
  EXPECT_FALSE(source->IsPlaying());
  source->Stop();
}

}  // namespace
}  // namespace glorvin
