#pragma once
// What the wheel's spin button shows for the day's progress, and what a tap on it does next:
//   locked video spin (countdown running): "Free a/b" (video spins left / per day) beside the
//     video icon, greyed out, the countdown under it, no hint;
//   free spin: "Free L/F", L free spins left before the next video spin and F the free spins of
//     the day's start less one, or of one video (motivatedRate) once a video spin was used;
//   video spin: "Free a/b" beside the video icon, and the hint that a video gives free spins.

#include <cstdint>
#include <string>

#include "economy/TurntableRecords.h"

namespace glorvin {

struct SpinButtonState {
  enum FetchType : int32_t { FETCH_PLAY = 1, FETCH_DOUBLE = 2, FETCH_VIDEO = 3 };

  std::string label;
  bool videoIcon = false;  // the label then stands at the video-icon offset
  bool enabled = true;
  bool countdown = false;
  bool hint = false;
  FetchType next = FETCH_PLAY;

  // `current` is what the button did until now: a locked spin leaves it as it was.
  static SpinButtonState For(const TurntableProgress& progress, FetchType current);
  // "Watch a short video to get  R spins free."
  static std::string HintText(int32_t motivatedRate);
};

}  // namespace glorvin
