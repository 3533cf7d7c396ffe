#include <gtest/gtest.h>

#include "fx/SoundFixture.h"
#include "fx/SoundManager.h"

namespace glorvin {
namespace {

using Kind = SilentAudioEvent::Kind;

constexpr const char* MUSIC = "SoundManager";
constexpr const char* LOOP = "loopAudioResource";
constexpr const char* ONE_SHOT = "OnlySeAudioResource";

class SoundManagerTest : public ::testing::Test, public test::SoundFixture {
 protected:
  SoundManager& Sound() { return SoundManager::Instance(); }
  MemorySettings& Stored() { return t.settings(); }
};

TEST(SoundManagerWake, TakesTheStoredVolumes) {
  struct Case {
    bool stored;
    float music;
    float effects;
  };
  for (const Case c : {Case{false, 1, 1}, {true, 0, 0}, {true, 1, 0}, {true, 0.5f, 1}}) {
    test::SoundFixture f;
    if (c.stored) {
      f.t.settings().SetFloat("BackSoundVolume", c.music);
      f.t.settings().SetFloat("EffectSoundVolume", c.effects);
    }
    SoundManager& sound = SoundManager::Instance();
    EXPECT_FLOAT_EQ(sound.audioResource->Volume(), c.music);
    EXPECT_FLOAT_EQ(sound.effectSoundVolume, c.effects);
    EXPECT_EQ(sound.loopAudioResource, nullptr) << "effect players come on first use";
    EXPECT_EQ(sound.onlySeAudioResource, nullptr);
    EXPECT_EQ(f.t.settings().Size(), c.stored ? 2u : 0u) << "waking stores nothing";
  }
}

TEST(SoundManagerWake, SwitchesReadOnlyOneAsOn) {
  struct Case {
    bool stored;
    int32_t value;
    bool on;
  };
  for (const Case c : {Case{false, 0, true}, {true, 1, true}, {true, 0, false}, {true, 2, false}, {true, -1, false}}) {
    test::SoundFixture f;
    if (c.stored) {
      f.t.settings().SetInt("SoundBackSound", c.value);
      f.t.settings().SetInt("SoundEffect", c.value);
    }
    EXPECT_EQ(SoundManager::Instance().CanPlayBackSound(), c.on) << c.stored << " " << c.value;
    EXPECT_EQ(SoundManager::Instance().CanPlaySoundEffect(), c.on) << c.stored << " " << c.value;
  }
}

TEST_F(SoundManagerTest, MusicPlaysLoopedAndTheSameMusicIsNotRestarted) {
  Sound().PlayBacksound("Audio/main_bg", Sound().CanPlayBackSound());
  SilentAudioSource& music = Player(MUSIC);
  EXPECT_TRUE(music.VoicePlaying());
  EXPECT_TRUE(music.Loop());
  EXPECT_EQ(music.Clip()->Path(), "Audio/main_bg");
  device->Advance(3);

  Sound().PlayBacksound("Audio/main_bg", true);
  EXPECT_DOUBLE_EQ(music.Position(), 3.0) << "still playing from where it was";
  EXPECT_EQ(Plays(MUSIC), (std::vector<std::string>{"Audio/main_bg"}));

  Sound().PlayBacksound("Audio/slot_bg", true);
  Sound().PlayBacksound("Audio/main_bg", true);
  EXPECT_EQ(Plays(MUSIC), (std::vector<std::string>{"Audio/main_bg", "Audio/slot_bg", "Audio/main_bg"}));
  EXPECT_DOUBLE_EQ(music.Position(), 0.0);
  EXPECT_EQ(Sound().curClipName, "Audio/main_bg");
}

TEST_F(SoundManagerTest, SameMusicMeansTheClipNameOccursInTheRequest) {
  Sound().PlayBacksound("Audio/main_bg", true);
  device->ClearEvents();
  // Whatever path the request takes, a request naming the playing clip keeps it going, even
  // when the clip stopped on its own.
  Player(MUSIC).Stop();
  Sound().PlayBacksound("Other/main_bg_remix", true);
  EXPECT_TRUE(Plays(MUSIC).empty());
  EXPECT_EQ(Sound().curClipName, "Other/main_bg_remix");
}

TEST_F(SoundManagerTest, MusicRequestWithoutPermissionStopsAndUnloadsButIsRemembered) {
  Sound().PlayBacksound("Audio/main_bg", true);
  Sound().PlayBacksound("Audio/slot_bg", false);
  SilentAudioSource& music = Player(MUSIC);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(music.Clip(), nullptr);
  EXPECT_EQ(Sound().curClipName, "Audio/slot_bg");
  Sound().PlayBacksound("Audio/main_bg", false);
  EXPECT_FALSE(music.IsPlaying()) << "the same music without permission stops too";
}

TEST_F(SoundManagerTest, MusicOffAndOnRestartsTheRememberedMusicFromTheStart) {
  Sound().PlayBacksound("Audio/main_bg", true);
  SilentAudioSource& music = Player(MUSIC);
  device->Advance(2.5);

  Sound().SetCanPlayBackSound(false);
  EXPECT_EQ(Stored().GetInt("SoundBackSound", -1), 0);
  EXPECT_EQ(Stored().GetFloat("BackSoundVolume", -1), 0.0f);
  EXPECT_FALSE(Sound().CanPlayBackSound());
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(music.Clip(), nullptr) << "the music is unloaded";
  EXPECT_FLOAT_EQ(music.Volume(), 0);

  Sound().SetCanPlayBackSound(true);
  EXPECT_EQ(Stored().GetInt("SoundBackSound", -1), 1);
  EXPECT_EQ(Stored().GetFloat("BackSoundVolume", -1), 1.0f);
  EXPECT_TRUE(music.VoicePlaying());
  EXPECT_DOUBLE_EQ(music.Position(), 0.0);
  EXPECT_FLOAT_EQ(music.Volume(), 1);
  EXPECT_EQ(Plays(MUSIC), (std::vector<std::string>{"Audio/main_bg", "Audio/main_bg"}));
}

TEST_F(SoundManagerTest, MusicSwitchWithNothingRememberedOnlyStores) {
  Sound().SetCanPlayBackSound(false);
  Sound().SetCanPlayBackSound(true);
  EXPECT_TRUE(device->Events().empty());
  EXPECT_EQ(Stored().GetInt("SoundBackSound", -1), 1);
}

TEST_F(SoundManagerTest, MusicRequestedWhileOffStartsWhenSwitchedOn) {
  Stored().SetInt("SoundBackSound", 0);
  Sound().PlayBacksound("Audio/slot_bg", Sound().CanPlayBackSound());
  EXPECT_TRUE(Plays(MUSIC).empty());
  Sound().SetCanPlayBackSound(true);
  EXPECT_EQ(Plays(MUSIC), (std::vector<std::string>{"Audio/slot_bg"}));
}

TEST_F(SoundManagerTest, LoopPlaysOnItsOwnPlayerAndStops) {
  Sound().PlayLoop("Audio/slot");
  SilentAudioSource& loop = Player(LOOP);
  EXPECT_TRUE(loop.VoicePlaying());
  EXPECT_TRUE(loop.Loop());
  EXPECT_EQ(Sound().curLoopNmae, "Audio/slot");
  Sound().StopLoop();
  EXPECT_FALSE(loop.IsPlaying());
  EXPECT_EQ(Sound().curLoopNmae, "");
}

TEST_F(SoundManagerTest, EffectsOffWhileTheReelsSpinSilencesTheLoopAtOnceAndOnRestartsIt) {
  Sound().PlayLoop("Audio/slot");
  SilentAudioSource& loop = Player(LOOP);
  device->Advance(0.7);

  Sound().SetCanPlaySoundEffect(false);
  EXPECT_FLOAT_EQ(loop.Volume(), 0) << "muted at once";
  EXPECT_EQ(Stored().GetInt("SoundEffect", -1), 0);
  EXPECT_EQ(Stored().GetFloat("EffectSoundVolume", -1), 0.0f);
  EXPECT_FALSE(Sound().CanPlaySoundEffect());
  EXPECT_EQ(Sound().curLoopNmae, "Audio/slot") << "still remembered";

  Sound().SetCanPlaySoundEffect(true);
  EXPECT_FLOAT_EQ(loop.Volume(), 1);
  EXPECT_TRUE(loop.VoicePlaying());
  EXPECT_DOUBLE_EQ(loop.Position(), 0.0) << "started again";
  EXPECT_EQ(Plays(LOOP), (std::vector<std::string>{"Audio/slot", "Audio/slot"}));
  EXPECT_EQ(Stored().GetInt("SoundEffect", -1), 1);
  EXPECT_EQ(Stored().GetFloat("EffectSoundVolume", -1), 1.0f);
}

TEST_F(SoundManagerTest, StoppedLoopIsNotRestartedByTheSwitch) {
  Sound().PlayLoop("Audio/slot");
  Sound().SetCanPlaySoundEffect(false);
  Sound().StopLoop();
  Sound().SetCanPlaySoundEffect(true);
  EXPECT_EQ(Plays(LOOP), (std::vector<std::string>{"Audio/slot"}));
}

TEST_F(SoundManagerTest, EffectsOnWithNoLoopPlayerYetOnlyStores) {
  Sound().SetCanPlaySoundEffect(false);
  Sound().SetCanPlaySoundEffect(true);
  EXPECT_EQ(Sound().loopAudioResource, nullptr);
  EXPECT_TRUE(device->Events().empty());
}

TEST_F(SoundManagerTest, WithEffectsOffNoEffectStarts) {
  Stored().SetInt("SoundEffect", 0);
  Sound().PlayOnlySe("Audio/reward", false);
  Sound().PlayLoop("Audio/slot");
  EXPECT_TRUE(device->Events().empty());
  EXPECT_EQ(Sound().onlySeAudioResource, nullptr) << "a refused effect makes no player";
  EXPECT_EQ(Sound().loopAudioResource, nullptr);
  EXPECT_EQ(Sound().curLoopNmae, "");
  EXPECT_EQ(device->LoadCount("Audio/reward"), 0);
}

TEST_F(SoundManagerTest, OneShotCutsOffTheOneBeforeAndHonoursItsLoopFlag) {
  Sound().PlayOnlySe("Audio/ding", false);
  SilentAudioSource& shot = Player(ONE_SHOT);
  EXPECT_FALSE(shot.Loop());
  device->Advance(1);
  Sound().PlayOnlySe("Audio/reward", true);
  EXPECT_EQ(shot.Clip()->Path(), "Audio/reward");
  EXPECT_TRUE(shot.Loop());
  EXPECT_DOUBLE_EQ(shot.Position(), 0.0);
  EXPECT_EQ(shot.OneShotsPlaying(), 0u) << "played as the player's clip, not layered";
  Sound().StopOnlySe();
  EXPECT_FALSE(shot.IsPlaying());
}

TEST_F(SoundManagerTest, StoppingPlayersThatWereNeverMadeDoesNothing) {
  Sound().StopOnlySe();
  Sound().StopLoop();
  EXPECT_EQ(Sound().onlySeAudioResource, nullptr);
  EXPECT_EQ(Sound().loopAudioResource, nullptr);
  EXPECT_TRUE(device->Events().empty());
}

TEST_F(SoundManagerTest, EffectsOffLetsARunningOneShotFinish) {
  Sound().PlayOnlySe("Audio/reward", false);
  Sound().SetCanPlaySoundEffect(false);
  SilentAudioSource& shot = Player(ONE_SHOT);
  EXPECT_TRUE(shot.VoicePlaying());
  EXPECT_FLOAT_EQ(shot.Volume(), 1);
  Sound().PlayOnlySe("Audio/ding", false);
  EXPECT_EQ(shot.Clip()->Path(), "Audio/reward") << "the next one is refused";
}

TEST_F(SoundManagerTest, EffectVolumeIsStoredWithTheSwitchItImplies) {
  Sound().PlayLoop("Audio/slot");
  struct Case {
    float volume;
    int32_t effect;
  };
  for (const Case c : {Case{0.5f, 1}, {0.0f, 0}, {1.0f, 1}, {-0.5f, 0}}) {
    Sound().SetEffectSoundVolume(c.volume);
    EXPECT_FLOAT_EQ(Sound().effectSoundVolume, c.volume);
    EXPECT_FLOAT_EQ(Stored().GetFloat("EffectSoundVolume", -9), c.volume);
    EXPECT_EQ(Stored().GetInt("SoundEffect", -9), c.effect) << c.volume;
    EXPECT_FLOAT_EQ(Player(LOOP).Volume(), std::max(c.volume, 0.0f));
  }
}

TEST_F(SoundManagerTest, LoadedClipsAreCachedMissingOnesAskedForAgain) {
  const ClipPtr ding = Sound().LoadAudioClip("Audio/ding");
  EXPECT_EQ(Sound().LoadAudioClip("Audio/ding"), ding);
  EXPECT_EQ(device->LoadCount("Audio/ding"), 1);

  EXPECT_EQ(Sound().LoadAudioClip("Audio/bell"), nullptr);
  EXPECT_EQ(Sound().LoadAudioClip("Audio/bell"), nullptr);
  EXPECT_EQ(device->LoadCount("Audio/bell"), 2);
  EXPECT_FALSE(Sound().sounds.contains("Audio/bell"));

  AddClip("Audio/bell", 1);
  EXPECT_NE(Sound().LoadAudioClip("Audio/bell"), nullptr) << "found once it exists";
  Sound().LoadAudioClip("Audio/bell");
  EXPECT_EQ(device->LoadCount("Audio/bell"), 3);
}

TEST_F(SoundManagerTest, MissingClipPlaysNothingAndIsTriedAgain) {
  Sound().PlayOnlySe("Audio/bell", false);
  Sound().PlayLoop("Audio/whirr");
  EXPECT_TRUE(device->Events().empty());
  EXPECT_EQ(Sound().curLoopNmae, "") << "a missing loop is not remembered";

  AddClip("Audio/bell", 1);
  AddClip("Audio/whirr", 1);
  Sound().PlayOnlySe("Audio/bell", false);
  Sound().PlayLoop("Audio/whirr");
  EXPECT_EQ(Plays(ONE_SHOT), (std::vector<std::string>{"Audio/bell"}));
  EXPECT_EQ(Plays(LOOP), (std::vector<std::string>{"Audio/whirr"}));
}

TEST_F(SoundManagerTest, MissingMusicLeavesThePlayerSilentAndIsTriedAgain) {
  Sound().PlayBacksound("Audio/theme", true);
  EXPECT_TRUE(Plays(MUSIC).empty());
  EXPECT_EQ(Sound().curClipName, "Audio/theme");
  AddClip("Audio/theme", 5);
  Sound().PlayBacksound("Audio/theme", true);
  EXPECT_EQ(Plays(MUSIC), (std::vector<std::string>{"Audio/theme"}));
}

TEST(SoundManagerRuntime, EachRuntimeHasItsOwnAndFallsBackToTheSilentDevice) {
  test::TestRuntime outer;
  SoundManager& first = SoundManager::Instance();
  EXPECT_NE(outer.runtime().Find<AudioDevice>(), nullptr) << "a silent device stands in when none was installed";
  first.PlayBacksound("Audio/main_bg", true);  // nothing to load, nothing plays, nothing fails
  {
    test::TestRuntime inner;
    EXPECT_NE(&SoundManager::Instance(), &first);
  }
  EXPECT_EQ(&SoundManager::Instance(), &first);
}

}  // namespace
}  // namespace glorvin
