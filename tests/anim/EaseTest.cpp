/*
 * Pins down the numeric behaviour of EaseValue, the function that maps a time from 0 to 1 to a
 * curve value. The standard curves share one list for their end points and clamping, and a table
 * adds hand-computed values inside the curves. The back, bounce and flash families then get tests
 * of their own, since they overshoot, touch 1 early or end on 0. Each table row is traced by curve
 * name and input, so a failure names its case.
 */
#include "anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace glorvin {
namespace {

// The flash family is left out because its end value depends on the flash count: an even count
// ends on 0.
const std::vector<Ease> ENDS_ON_ONE = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryStandardCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease : ENDS_ON_ONE) {
    SCOPED_TRACE(EaseName(ease));
    EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-12);
    EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-12);
  }
}

TEST(Ease, TimeOutsideTheUnitRangeIsClamped) {
  for (Ease ease : ENDS_ON_ONE) {
    SCOPED_TRACE(EaseName(ease));
    EXPECT_EQ(EaseValue(ease, -0.5), EaseValue(ease, 0));
    EXPECT_EQ(EaseValue(ease, 7), EaseValue(ease, 1));
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through; it has to act like time 0.
    EXPECT_EQ(EaseValue(ease, std::numeric_limits<double>::quiet_NaN()), EaseValue(ease, 0));
  }
}

struct MidCase {
  Ease ease;
  double t;
  double expected;
};

TEST(Ease, KnownValuesInsideTheCurve) {
  const MidCase cases[] = {
      {Ease::Linear, 0.3, 0.3},         {Ease::InQuad, 0.5, 0.25},
      {Ease::OutQuad, 0.5, 0.75},       {Ease::InOutQuad, 0.25, 0.125},
      {Ease::InOutQuad, 0.75, 0.875},   {Ease::OutCubic, 0.5, 0.875},
      {Ease::InOutCubic, 0.25, 0.0625}, {Ease::OutCirc, 0.5, std::sqrt(0.75)},
      {Ease::InOutExpo, 0.5, 0.5},      {Ease::InOutExpo, 0.25, 0.015625},  // 2^(20 t - 10) / 2
      {Ease::OutExpo, 0.1, 0.5},                                            // 1 - 2^-1
      {Ease::OutBounce, 1 / 2.75, 1.0},                                     // the first landing
      {Ease::OutBounce, 0.5, 0.765625},                                     // 7.5625 (0.5 - 1.5/2.75)^2 + 0.75
      {Ease::OutBack, 0.5, 1.0876975},                                      // 0.25 (-0.5 * 2.70158 + 1.70158) + 1
      {Ease::InBack, 0.5, -0.0876975},  {Ease::InOutSine, 0.5, 0.5},
      {Ease::OutSine, 1.0 / 3, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-7);
  }
}

// Samples 2001 evenly spaced times, both ends included, so the result can lie slightly below the
// true peak but never above it.
double PeakOf(Ease ease, double overshoot) {
  double peak = -1;
  for (int i = 0; i <= 2000; ++i) peak = std::max(peak, EaseValue(ease, i / 2000.0, overshoot));
  return peak;
}

// With overshoot s the curve peaks at 1 + 4s^3 / (27 (s + 1)^2). That is about 1.1 for 1.70158 and
// 1.25 for 3, which leaves room for the 0.05 margin.
TEST(Ease, OutBackOvershootsByAboutTenPercentAndGrowsWithTheOvershoot) {
  EXPECT_NEAR(PeakOf(Ease::OutBack, DEFAULT_OVERSHOOT), 1.1, 0.002);
  EXPECT_GT(PeakOf(Ease::OutBack, 3.0), PeakOf(Ease::OutBack, DEFAULT_OVERSHOOT) + 0.05);
  // No overshoot leaves a plain cubic that never passes the end.
  EXPECT_NEAR(PeakOf(Ease::OutBack, 0), 1.0, 1e-12);
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5, 0), EaseValue(Ease::OutCubic, 0.5), 1e-12);
}

TEST(Ease, OutBounceStaysWithinTheUnitRangeAndLandsOnOneThreeTimes) {
  for (int i = 0; i <= 1000; ++i) {
    const double v = EaseValue(Ease::OutBounce, i / 1000.0);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 1 + 1e-12);
  }
  // The curve touches 1 at these three times before its end. Between the first two it dips lowest
  // at 1.5/2.75, where it is 0.75, hence the 0.76 bound below.
  for (double landing : {1 / 2.75, 2 / 2.75, 2.5 / 2.75}) EXPECT_NEAR(EaseValue(Ease::OutBounce, landing), 1, 1e-12);
  EXPECT_LT(EaseValue(Ease::OutBounce, 1.5 / 2.75), 0.76);
}

struct FlashCase {
  Ease ease;
  double flashes;
  double period;
  double t;
  double expected;
};

// With 6 flashes a segment lasts 1/6, so t = 1/12 is halfway up the first one. The period weighs
// whole segments: at period 1 the first peak is 5/6, and at -1 it is 1/6, while the sixth segment
// has full weight and gives 0.5 at 11/12. InFlash and OutFlash shape the time within a segment: 2
// flashes at 0.25 give 0.5^2 and 1 - 0.5^2.
TEST(Ease, FlashBlinksThroughItsSegmentsAndEndsByTheParityOfTheCount) {
  const FlashCase cases[] = {
      // Undamped: odd segments rise, even ones fall; an even count ends on the start value.
      {Ease::Flash, 6, 0, 1, 0},
      {Ease::Flash, 5, 0, 1, 1},
      {Ease::Flash, 6, 0, 1.0 / 12, 0.5},
      {Ease::Flash, 6, 0, 1.0 / 6, 1},
      {Ease::Flash, 6, 0, 3.0 / 12, 0.5},
      {Ease::Flash, 6, 0, 2.0 / 6, 0},
      {Ease::Flash, 6, 0, 0, 0},
      // Period 1 fades the flashes towards the value the count ends on.
      {Ease::Flash, 6, 1, 1.0 / 6, 5.0 / 6},
      {Ease::Flash, 6, 1, 1, 0},
      {Ease::Flash, 3, 1, 1.0 / 3, 1},
      {Ease::Flash, 3, 1, 2.0 / 3, 2.0 / 3},
      {Ease::Flash, 3, 1, 1, 1},
      // A negative period grows them instead.
      {Ease::Flash, 6, -1, 1.0 / 6, 1.0 / 6},
      {Ease::Flash, 6, -1, 11.0 / 12, 0.5},
      // The shaped variants keep the same end states.
      {Ease::InFlash, 6, 0, 1, 0},
      {Ease::OutFlash, 6, 0, 1, 0},
      {Ease::InOutFlash, 6, 0, 1, 0},
      {Ease::InFlash, 5, 0, 1, 1},
      {Ease::OutFlash, 5, 0, 1, 1},
      {Ease::InOutFlash, 5, 0, 1, 1},
      {Ease::InFlash, 2, 0, 0.25, 0.25},
      {Ease::OutFlash, 2, 0, 0.25, 0.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " n=" + std::to_string(c.flashes) + " p=" + std::to_string(c.period) +
                 " t=" + std::to_string(c.t));
    // The third argument is the flash count here, in the place where the back curves take their
    // overshoot.
    EXPECT_NEAR(EaseValue(c.ease, c.t, c.flashes, c.period), c.expected, 1e-9);
  }
}

TEST(Ease, FlashNeverLeavesTheUnitRange) {
  for (double period : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
    // The count of 2.5 covers a curve that stops in the middle of a segment.
    for (double flashes : {1.0, 2.0, 5.0, 6.0, 2.5}) {
      for (int i = 0; i <= 600; ++i) {
        const double v = EaseValue(Ease::Flash, i / 600.0, flashes, period);
        ASSERT_GE(v, -1e-12) << flashes << " " << period << " " << i;
        ASSERT_LE(v, 1.0) << flashes << " " << period << " " << i;
      }
    }
  }
}

}  // namespace
}  // namespace glorvin
