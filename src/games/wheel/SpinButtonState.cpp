/*
 * Derives the wheel button's state from the day's progress alone, testing a running countdown
 * first, then remaining free spins, then the video offer.
 */
#include "games/wheel/SpinButtonState.h"

namespace glorvin {

namespace {
std::string Free(int32_t left, int32_t of) { return "Free " + std::to_string(left) + "/" + std::to_string(of); }
}  // namespace

SpinButtonState SpinButtonState::For(const TurntableProgress& progress, FetchType current) {
  SpinButtonState state;
  const std::string videoLabel = Free(progress.leftTimesMotivate, progress.maxTimesMotivate);
  // Tested first, so a countdown locks the button even while free spins are left.
  if (progress.countdown != 0) {
    state.label = videoLabel;
    state.videoIcon = true;
    state.enabled = false;
    state.countdown = true;
    state.next = current;
    return state;
  }
  const int32_t left = progress.leftTimes;
  if (left != 0) {
    const bool noVideoYet = progress.leftTimesMotivate == progress.maxTimesMotivate;
    // With freeTimes 6, three spins left and no video used, this reads "Free 3/5"; after a video
    // with motivatedRate 4, "Free 3/4".
    state.label = Free(left, noVideoYet ? progress.freeTimes - 1 : progress.motivatedRate);
    state.next = FETCH_PLAY;
    return state;
  }
  state.label = videoLabel;
  state.videoIcon = true;
  state.hint = true;
  state.next = FETCH_VIDEO;
  return state;
}

std::string SpinButtonState::HintText(int32_t motivatedRate) {
  return "Watch a short video to get  " + std::to_string(motivatedRate) + " spins free.";
}

}  // namespace glorvin
