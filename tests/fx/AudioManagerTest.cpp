#include <gtest/gtest.h>

#include "fx/AudioManager.h"
#include "fx/SoundFixture.h"
#include "fx/SoundManager.h"

namespace glorvin {
namespace {

class AudioManagerTest : public ::testing::Test, public test::SoundFixture {
 protected:
  AudioManager& Audio() { return AudioManager::ins(); }
  MemorySettings& Stored() { return t.settings(); }
};

TEST_F(AudioManagerTest, WakesWithItsThreePlayersSwitchedOff) {
  AudioManager& audio = Audio();
  for (AudioSource* player :
       {audio.MusicPlayer.get(), audio.SoundPlayer_button.get(), audio.SoundPlayer_goldsanimation.get()}) {
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->Active()) << player->Name();
    EXPECT_FALSE(player->IsPlaying()) << player->Name();
  }
  EXPECT_EQ(audio.SoundPlayer_button->Clip()->Path(), "Audio/button");
  EXPECT_EQ(audio.SoundPlayer_goldsanimation->Clip()->Path(), "Audio/golds animation");
  EXPECT_FALSE(Stored().HasKey("isPlaySound")) << "waking stores nothing";
  EXPECT_TRUE(AllPlays().empty());
}

TEST_F(AudioManagerTest, FreshInstallationClickStoresZeroAndPlaysNothing) {
  Audio().PlaySound_button();
  EXPECT_TRUE(Audio().SoundPlayer_button->Active()) << "the click still switches its player on";
  EXPECT_TRUE(Stored().HasKey("isPlaySound"));
  EXPECT_EQ(Stored().GetInt("isPlaySound", -1), 0);
  EXPECT_FALSE(Audio().isPlaySound);
  EXPECT_TRUE(AllPlays().empty());
}

TEST_F(AudioManagerTest, StoredSwitchesAreOnOnlyWhenOne) {
  struct Case {
    bool stored;
    int32_t value;
    bool on;
    int32_t after;
  };
  for (const Case c : {Case{false, 0, false, 0}, {true, 1, true, 1}, {true, 0, false, 0}, {true, 2, false, 0}}) {
    test::SoundFixture f;
    if (c.stored) {
      f.t.settings().SetInt("isPlaySound", c.value);
      f.t.settings().SetInt("isPlayMusic", c.value);
    }
    AudioManager& audio = AudioManager::ins();
    EXPECT_EQ(audio.GetIsPlaySound(), c.on) << c.value;
    EXPECT_EQ(audio.isPlaySound, c.on);
    EXPECT_EQ(f.t.settings().GetInt("isPlaySound", -1), c.after) << "anything but 1 is rewritten as 0";
    EXPECT_EQ(audio.GetIsPlayMusic(), c.on) << c.value;
    EXPECT_EQ(audio.isPlayMusic, c.on);
    EXPECT_EQ(f.t.settings().GetInt("isPlayMusic", -1), c.after);
  }
}

TEST_F(AudioManagerTest, ClicksPlayOverlappingOnceSwitchedOn) {
  Audio().SetIsPlaySound(true);
  EXPECT_EQ(Stored().GetInt("isPlaySound", -1), 1);
  Audio().PlaySound_button();
  device->Advance(0.5);
  Audio().PlaySound_button();
  SilentAudioSource& button = Player("SoundPlayer_button");
  EXPECT_EQ(button.OneShotsPlaying(), 2u);
  EXPECT_EQ(Plays("SoundPlayer_button"), (std::vector<std::string>{"Audio/button", "Audio/button"}));
  Audio().SetIsPlaySound(false);
  Audio().PlaySound_button();
  EXPECT_EQ(Plays("SoundPlayer_button").size(), 2u);
}

TEST_F(AudioManagerTest, CoinShowerPlaysOnTheOneShotEffectPlayer) {
  Audio().PlaySound_goldsanimation();
  EXPECT_TRUE(AllPlays().empty()) << "silent until the sound switch is on";

  Audio().SetIsPlaySound(true);
  Audio().PlaySound_goldsanimation();
  SilentAudioSource& shot = Player("OnlySeAudioResource");
  EXPECT_EQ(Plays("OnlySeAudioResource"), (std::vector<std::string>{"Audio/golds animation"}));
  EXPECT_FALSE(shot.Loop());
  EXPECT_FALSE(Audio().SoundPlayer_goldsanimation->IsPlaying());

  Audio().StopSound_goldsanimation();
  EXPECT_FALSE(shot.IsPlaying());
}

TEST_F(AudioManagerTest, CoinShowerAlsoObeysTheEffectsSwitch) {
  Audio().SetIsPlaySound(true);
  SoundManager::Instance().SetCanPlaySoundEffect(false);
  Audio().PlaySound_goldsanimation();
  EXPECT_TRUE(AllPlays().empty());
}

TEST_F(AudioManagerTest, StoppingTheCoinShowerReadsTheSwitch) {
  Audio().StopSound_goldsanimation();
  EXPECT_EQ(Stored().GetInt("isPlaySound", -1), 0) << "a fresh installation stores 0 here too";
  EXPECT_TRUE(AllPlays().empty());
  EXPECT_EQ(SoundManager::Instance().onlySeAudioResource, nullptr) << "stopping makes no player";
}

TEST_F(AudioManagerTest, MusicPlayerIsNeverStarted) {
  Audio().SetIsPlayMusic(true);
  Audio().SetIsPlaySound(true);
  Audio().PlaySound_button();
  Audio().PlaySound_goldsanimation();
  EXPECT_TRUE(Plays("MusicPlayer").empty());
  EXPECT_FALSE(Audio().MusicPlayer->Active());
}

}  // namespace
}  // namespace glorvin
