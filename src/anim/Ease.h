#pragma once
// Easing curves as pure functions of normalised time: EaseValue(ease, t) maps t in 0..1 to the
// eased progress, 0 at t = 0 and 1 at t = 1 for every curve except the Flash family (which may end
// on 0). Back, Elastic and Flash read the two shape parameters; the others ignore them.
//
// The curves are Robert Penner's set. Flash is the blinking curve in the DOTween sense:
//   n = overshoot (the number of flashes), k = ceil(t * n) the flash t lies in (1..n),
//   s = t * n - (k - 1) the progress inside it. Odd flashes run 0 -> 1, even ones 1 -> 0, so an
//   odd n ends on 1 and an even n on 0. The per-flash shape is linear (Flash), quadratic in (InFlash),
//   quadratic out (OutFlash) or both (InOutFlash): raw = shape(s) for odd k, shape(1 - s) for even k.
//   period p in -1..1 weights the flashes over time:
//     p > 0: value = raw * (1 - p * k / n) + q * k / n, the flashes shrinking towards the value
//            they end on; q is the fractional part of n, replaced by 1 - q when the whole part
//            of n is odd (so a whole even n fades towards 0, a whole odd n towards 1);
//     p < 0: value = raw * (1 - |p| * (n - k) / n), the flashes growing towards the end;
//     p = 0: value = raw.
//   The value is capped at 1. So 6 flashes with period 1 blink with shrinking strength (the first
//   peaks at 5/6) and end on the start value.

namespace glorvin {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

// The overshoot of the Back curves (10 % past the end) and the amplitude of the Elastic ones.
inline constexpr double DEFAULT_OVERSHOOT = 1.70158;
// Property tweens that name no curve use this one; sequences default to Linear.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// `t` is clamped to 0..1. `period` 0 means the curve's own default where it has one (Elastic: 0.3).
double EaseValue(Ease ease, double t, double overshoot = DEFAULT_OVERSHOOT, double period = 0);

const char* EaseName(Ease ease);

}  // namespace glorvin
