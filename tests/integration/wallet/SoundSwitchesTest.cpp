// The settings page's switches: off stops the music (or the effects) at once, the choice is kept
// through a restart, and only the player's tap is recorded, not the page showing what it found.

#include <gmock/gmock.h>

#include <algorithm>

#include "WalletSession.h"
#include "fx/SoundManager.h"
#include "ui/dialogs/WinView.h"
#include "ui/startup/LoadingUI.h"

namespace glorvin::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

constexpr const char* OPEN_SETTINGS =
    "click MainUI/TopUI/SetBtn\nwait-for //leftPanel/Daily 5\nwait 1\n"
    "click //leftPanel/Setting\nwait-for //settingsPanel/MusicRow 3\nwait 0.5\n";

class SoundSwitches : public WalletSession {
 protected:
  WalletOptions Options() {
    WalletOptions options;
    options.storedSettings = true;
    options.withSdk = true;
    return options;
  }
  // The clips that start when the game plays one effect (the reward's).
  int EffectsAfterOne() {
    const auto& events = audio->Events();
    const auto from = static_cast<std::ptrdiff_t>(events.size());
    runtime().Get<SoundManager>().PlayOnlySe(WinView::REWARD_SOUND, false);
    RunUntil([] { return false; }, 0.1);
    return static_cast<int>(std::count_if(events.begin() + from, events.end(), [](const SilentAudioEvent& e) {
      return e.kind == SilentAudioEvent::Kind::Play && e.clip != LoadingUI::MAIN_MUSIC;
    }));
  }
};

TEST_F(SoundSwitches, OffStopsItAtOnceAndStaysOffAfterARestart) {
  Start(Options());
  ASSERT_TRUE(MusicPlaying());
  ASSERT_EQ(Play(OPEN_SETTINGS), 0) << output;
  EXPECT_THAT(Events(), Not(Contains("Settings_music"))) << "showing the page records nothing";
  ASSERT_EQ(Play("click //MusicBtn/OffBtn\nwait 0.2\nexpect-visible //MusicBtn/OnBtn\n"), 0) << output;
  EXPECT_FALSE(MusicPlaying());
  EXPECT_THAT(Events(), Contains("Settings_music"));
  EXPECT_EQ(EffectsAfterOne(), 1) << "the effects are still on";

  ASSERT_EQ(Play("click //SoundBtn/OffBtn\nwait 0.2\n"), 0) << output;
  EXPECT_THAT(Events(), Contains("Settings_sounds"));
  EXPECT_EQ(EffectsAfterOne(), 0);

  Restart(Options());
  EXPECT_EQ(MusicPlays(), 0) << "the music does not start";
  EXPECT_FALSE(MusicPlaying());
  ASSERT_EQ(Play(OPEN_SETTINGS + std::string("expect-visible //MusicBtn/OnBtn\nexpect-visible //SoundBtn/OnBtn\n")), 0)
      << "both switches show off\n"
      << output;
  EXPECT_THAT(Events(), Not(Contains("Settings_music")));
  EXPECT_THAT(Events(), Not(Contains("Settings_sounds")));
  EXPECT_EQ(EffectsAfterOne(), 0) << "the effects stay off too";

  ASSERT_EQ(Play("click //MusicBtn/OnBtn\nwait 0.2\nexpect-visible //MusicBtn/OffBtn\n"), 0) << output;
  EXPECT_TRUE(MusicPlaying()) << "switched on, the music plays again";
}

}  // namespace
}  // namespace glorvin::test
