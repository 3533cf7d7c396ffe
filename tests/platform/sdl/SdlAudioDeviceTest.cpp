// The SDL mixer backend, on SDL's dummy driver (mixes in real time, needs no sound card) and on a
// driver that cannot open.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/SdlAudioDevice.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

// Fills both stereo channels with a sawtooth that climbs from 0 to 9900 over 100 frames and starts
// over, 441 times a second. `i / 2` is the frame, so left and right get the same value. The length
// is cut to whole frames before doubling, so the sample count stays even: 0.5 seconds gives 22050
// frames, 44100 samples.
ClipPtr Tone(const std::string& path, double seconds) {
  std::vector<int16_t> pcm(static_cast<size_t>(seconds * 44100) * 2);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((i / 2) % 100 * 100);
  return std::make_shared<AudioClip>(path, 44100, 2, std::move(pcm));
}

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  // SDL reads the driver's name from the environment when audio starts up, so the variable has to
  // be set before the device is constructed. It is unset straight after, so the choice does not
  // leak into later tests. The loader knows a single path and answers null for any other.
  std::unique_ptr<SdlAudioDevice> Open(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    auto device = std::make_unique<SdlAudioDevice>(t.log(), [](std::string_view path) -> ClipPtr {
      return path == "Audio/tone" ? Tone("Audio/tone", 0.5) : nullptr;
    });
    unsetenv("SDL_AUDIODRIVER");
    return device;
  }
  // Must outlive the devices, which are given its log; they are locals of the test bodies and go
  // first.
  test::TestRuntime t;
};

TEST_F(SdlAudioDeviceTest, PlaysLoopsAndStopsOnTheDummyDriver) {
  auto device = Open("dummy");
  // The message looks for a last line before calling `back()`, which is undefined on an empty
  // vector.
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
  // The test keeps no reference to this clip, so playback cannot lean on the caller holding it.
  again->PlayOneShot(Tone("Audio/other", 0.2));
  EXPECT_TRUE(again->IsPlaying());
  music.reset();
  device.reset();
  EXPECT_FALSE(again->IsPlaying()) << "a player outliving its device is silent";
  // Nothing to expect here: the call just has to return with the device gone.
  again->PlayOneShot(tone);
}

TEST_F(SdlAudioDeviceTest, WithoutADeviceLogsOneLineAndStaysSilent) {
  auto device = Open("no-such-driver");
  EXPECT_FALSE(device->IsOpen());
  // Counted before any player exists, so the one line comes from the failed opening itself.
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

// The game opens the card after its first frame, on a thread: players made and used before that
// keep what Play asked for (started once the card is open) and drop one-shots; with no card
// everything asked for is dropped without a fault.
TEST_F(SdlAudioDeviceTest, WhatPlayAskedForBeforeTheCardOpenedStartsWhenItHasOrIsDroppedCleanly) {
  struct Case {
    const char* driver;
    bool opens;
  };
  for (const Case c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
    SCOPED_TRACE(c.driver);
    // Both cases share one runtime, so the lines are cleared for the count below. Errors are left
    // to add up and are checked once after the loop.
    t.debugLines.clear();
    auto device = SdlAudioDevice::Deferred(t.log(), [](std::string_view path) -> ClipPtr {
      return path == "Audio/tone" ? Tone("Audio/tone", 0.5) : nullptr;
    });
    EXPECT_TRUE(device->Opening());
    EXPECT_FALSE(device->IsOpen());
    const ClipPtr tone = device->LoadClip("Audio/tone");
    ASSERT_TRUE(tone) << "clips load before the card is open";
    auto music = device->CreateSource("music");
    music->SetClip(tone);
    music->SetLoop(true);
    music->Play();
    music->SetVolume(0.4f);
    EXPECT_TRUE(music->IsPlaying()) << "it waits for the card";
    auto clicks = device->CreateSource("clicks");
    clicks->PlayOneShot(tone);
    auto stopped = device->CreateSource("stopped");
    stopped->SetClip(tone);
    stopped->Play();
    // Stopping, like deactivating below, has to withdraw a Play that is still waiting, or the
    // player would start once the card opens.
    stopped->Stop();
    auto inactive = device->CreateSource("inactive");
    inactive->SetClip(tone);
    inactive->Play();
    inactive->SetActive(false);

    // The opening happens on another thread, so the variable stays set until `Poll(true)` is back
    // and the device no longer reports that it is opening.
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    device->OpenInBackground();
    device->Poll(true);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(device->Opening());
    ASSERT_EQ(device->IsOpen(), c.opens);
    // The clip loops, so the answer does not depend on how long the opening took.
    EXPECT_EQ(music->IsPlaying(), c.opens);
    EXPECT_FALSE(clicks->IsPlaying()) << "a click asked for before the card was there is dropped";
    EXPECT_FALSE(stopped->IsPlaying());
    EXPECT_FALSE(inactive->IsPlaying());
    EXPECT_EQ(t.debugLines.size(), c.opens ? 0u : 1u);
    // Players made now work as on a device opened at once.
    auto later = device->CreateSource("later");
    later->PlayOneShot(tone);
    EXPECT_EQ(later->IsPlaying(), c.opens);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
  }
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(SdlAudioDeviceTest, ADeviceGoingBeforeItsCardOpenedLeavesItsPlayersSilent) {
  for (const bool started : {false, true}) {
    SCOPED_TRACE(started ? "opening" : "never told to open");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // An empty loader is enough, as the clip is handed over directly and LoadClip is not called.
    auto device = SdlAudioDevice::Deferred(t.log(), {});
    auto music = device->CreateSource("music");
    music->SetClip(Tone("Audio/tone", 0.2));
    music->Play();
    if (started) device->OpenInBackground();
    // With no Poll in between, the device may be destroyed while its card is still being opened.
    // The driver's name is therefore unset after this, not before.
    device.reset();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(music->IsPlaying());
    music->Play();
    music->PlayOneShot(music->Clip());
    EXPECT_FALSE(music->IsPlaying());
  }
}

}  // namespace
}  // namespace glorvin
