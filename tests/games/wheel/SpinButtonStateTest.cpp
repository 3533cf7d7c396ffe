// What the spin button says and does for the day's progress.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/TurntableManager.h"
#include "games/wheel/SpinButtonState.h"
#include "support/TestRuntime.h"

namespace glorvin::test {
namespace {

using Fetch = SpinButtonState::FetchType;

// The defaults describe an unlocked day with four free spins and a rate of 3, so a case names only
// the counts it is about and, for a locked spin, the countdown.
TurntableProgress Progress(int32_t leftTimes, int32_t leftMotivate, int32_t maxMotivate, int32_t countdown = 0,
                           int32_t freeTimes = 4, int32_t rate = 3) {
  TurntableProgress progress;
  progress.leftTimes = leftTimes;
  progress.leftTimesMotivate = leftMotivate;
  progress.maxTimesMotivate = maxMotivate;
  progress.countdown = countdown;
  progress.freeTimes = freeTimes;
  progress.motivatedRate = rate;
  return progress;
}

// Free spins come first: while leftTimes is above 0 the label counts those and the next tap plays.
// At 0 the label counts the video spins, so 4 of 10 reads "Free 4/10" with the video icon. A
// running countdown then disables the button and swaps the hint for the clock.
TEST(SpinButtonState, TheLabelIconAndNextSpinFollowTheProgress) {
  const struct {
    const char* what;
    TurntableProgress progress;
    std::string label;
    bool videoIcon, enabled, countdown, hint;
    Fetch next;
  } cases[] = {
      {"free spins of the day's start", Progress(3, 10, 10), "Free 3/3", false, true, false, false, Fetch::FETCH_PLAY},
      {"free spins after a video", Progress(2, 9, 10), "Free 2/3", false, true, false, false, Fetch::FETCH_PLAY},
      {"the first video spin", Progress(0, 10, 10), "Free 10/10", true, true, false, true, Fetch::FETCH_VIDEO},
      {"a later video spin", Progress(0, 4, 10), "Free 4/10", true, true, false, true, Fetch::FETCH_VIDEO},
      {"a locked video spin", Progress(0, 4, 10, 59), "Free 4/10", true, false, true, false, Fetch::FETCH_DOUBLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A locked spin keeps what the button did before (here an unusual value, to see it kept).
    const SpinButtonState state = SpinButtonState::For(c.progress, Fetch::FETCH_DOUBLE);
    EXPECT_EQ(state.label, c.label);
    EXPECT_EQ(state.videoIcon, c.videoIcon);
    EXPECT_EQ(state.enabled, c.enabled);
    EXPECT_EQ(state.countdown, c.countdown);
    EXPECT_EQ(state.hint, c.hint);
    EXPECT_EQ(state.next, c.next);
  }
}

TEST(SpinButtonState, TheHintSaysHowManySpinsAVideoGives) {
  // The two spaces before the number belong to the expected text; the comparison is exact.
  EXPECT_EQ(SpinButtonState::HintText(3), "Watch a short video to get  3 spins free.");
}

// Follows a real manager through the day instead of made-up progress. Beginning with 3 gives two
// plays before the first video, so the label goes from 2/2 to 1/2 and then over to the video
// count.
TEST(SpinButtonState, ADayThatBeginsWithThreeFreeSpinsReadsFreeTwoOfTwo) {
  TestRuntime rt;
  TurntableStrategy strategy;
  strategy.motivatedConfig.beginTimes = 3;
  strategy.motivatedConfig.motivatedRate = 2;
  strategy.motivatedConfig.maxTimes = 2;
  strategy.motivatedConfig.version = "v1";
  TurntableItemStrategy prize;
  prize.id = "1";
  prize.currencyCode = "GOLD";
  prize.amount = 10;
  // The only prize has a weight above 0, so each Play has something to draw.
  prize.weight = 1;
  strategy.configs = {prize};
  TurntableManager manager(rt.runtime(), strategy);
  EXPECT_EQ(SpinButtonState::For(manager.GetProgress(), Fetch::FETCH_PLAY).label, "Free 2/2");
  manager.Play();
  EXPECT_EQ(SpinButtonState::For(manager.GetProgress(), Fetch::FETCH_PLAY).label, "Free 1/2");
  manager.Play();
  const SpinButtonState video = SpinButtonState::For(manager.GetProgress(), Fetch::FETCH_PLAY);
  // The same text as at the start, now counting the 2 video spins of maxTimes. The icon and the
  // next fetch tell the two states apart, and the FETCH_PLAY passed in is not kept because nothing
  // is locked.
  EXPECT_EQ(video.label, "Free 2/2");
  EXPECT_TRUE(video.videoIcon);
  EXPECT_EQ(video.next, Fetch::FETCH_VIDEO);
}

}  // namespace
}  // namespace glorvin::test
