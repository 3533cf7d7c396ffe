/*
 * Computes every easing curve from one switch in EaseValue: powers, sines and circles are written
 * in place, while the bounce, elastic and flash curves go through helpers. The code is pure
 * arithmetic without state. The overshoot argument changes meaning with the curve: it is the
 * overshoot of Back, the amplitude of Elastic and the number of flashes of Flash. The period
 * argument reaches only Elastic and Flash.
 */
#include "anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glorvin {

namespace {

constexpr double PI = std::numbers::pi;

// Four parabolas of the same steepness that meet at 1, the floor of the bounce. The first reaches
// 7.5625 * (1 / 2.75)^2 = 1. The second is centred on 1.5 / 2.75 with a half-width of 0.5 / 2.75,
// so it dips to 0.75 and returns to 0.25 + 0.75 = 1. The offsets 0.9375 and 0.984375 fit the
// narrower arcs in the same way, so changing one constant alone breaks the joints.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

struct ElasticShape {
  double amplitude;
  double period;
  double shift;
};

// The shift is chosen so that amplitude * sin(shift * 2 * PI / period) is 1, which makes the wave
// meet the curve's end without a jump. An amplitude below 1 has no such angle, as asin(1 /
// amplitude) would be NaN, so it is raised to 1, where asin(1) gives a quarter period. With
// amplitude 1.70158 and period 0.3 the shift is about 0.03.
ElasticShape MakeElastic(double amplitude, double period, double defaultPeriod) {
  if (period == 0) period = defaultPeriod;
  if (amplitude < 1) return {1, period, period / 4};
  return {amplitude, period, period / (2 * PI) * std::asin(1 / amplitude)};
}

double InElastic(double t, double amplitude, double period) {
  // The ends are returned directly because the decaying power never reaches 0: at t = 0 it would
  // still be 2^-10.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const ElasticShape e = MakeElastic(amplitude, period, 0.3);
  const double u = t - 1;
  return -(e.amplitude * std::pow(2, 10 * u) * std::sin((u - e.shift) * 2 * PI / e.period));
}

double OutElastic(double t, double amplitude, double period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const ElasticShape e = MakeElastic(amplitude, period, 0.3);
  return e.amplitude * std::pow(2, -10 * t) * std::sin((t - e.shift) * 2 * PI / e.period) + 1;
}

// Both halves meet at 0.5: for u = 0 the wave is -1, so the first formula gives -0.5 * -1 and the
// second 0.5 * -1 + 1.
double InOutElastic(double t, double amplitude, double period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // Measured in half-durations, so the default period is stretched by 1.5.
  const ElasticShape e = MakeElastic(amplitude, period, 0.3 * 1.5);
  const double u = 2 * t - 1;
  const double wave = e.amplitude * std::sin((u - e.shift) * 2 * PI / e.period);
  return u < 0 ? -0.5 * std::pow(2, 10 * u) * wave : 0.5 * std::pow(2, -10 * u) * wave + 1;
}

enum class FlashShape { Linear, In, Out, InOut };

double FlashValue(FlashShape shape, double t, double n, double period) {
  if (n <= 0) return t;
  const double scaled = t * n;
  // A boundary belongs to the flash that ends there. With n = 4, t = 0.25 gives k = 1 and s = 1,
  // the peak, while t = 0.3 gives k = 2, s = 0.2 and x = 0.8, already falling.
  const int k = static_cast<int>(std::ceil(scaled));
  if (k <= 0) return 0;
  const double s = scaled - (k - 1);
  const double x = (k % 2 != 0) ? s : 1 - s;
  double raw = x;
  switch (shape) {
    case FlashShape::Linear: raw = x; break;
    case FlashShape::In: raw = x * x; break;
    case FlashShape::Out: raw = x * (2 - x); break;
    case FlashShape::InOut: raw = x < 0.5 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x); break;
  }
  double value = raw;
  if (period > 0) {
    // For n = 3 the fraction 0 becomes 1, so with period 1 the last flash has value = raw * 0 + 1
    // and rests on 1.
    const double whole = std::trunc(n);
    double fraction = n - whole;
    if (std::fmod(whole, 2) > 0) fraction = 1 - fraction;
    value = raw * (1 - period * k / n) + fraction * k / n;
  } else if (period < 0) {
    // With n = 6 and period -1 the first flash is scaled by 1 - 5 / 6 and the last by 1. A
    // fractional n can be exceeded by k, which lifts the factor above 1; the cap below then
    // matters.
    value = raw * (1 - (-period) * (n - k) / n);
  }
  return std::min(value, 1.0);
}

}  // namespace

double EaseValue(Ease ease, double t, double overshoot, double period) {
  if (!(t > 0)) t = 0;  // also catches NaN
  if (t > 1) t = 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * PI / 2);
    case Ease::OutSine: return std::sin(t * PI / 2);
    case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const double u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5) return 4 * t * t * t;
      // u runs from -1 to 0 over the second half, so both halves give 0.5 at t = 0.5: 4 * 0.125
      // and -1 / 2 + 1. The quartic and quintic versions join in the same way.
      const double u = 2 * t - 2;
      return u * u * u / 2 + 1;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const double u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5) return 8 * t * t * t * t;
      const double u = 2 * t - 2;
      return 1 - u * u * u * u / 2;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const double u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      if (t < 0.5) return 16 * t * t * t * t * t;
      const double u = 2 * t - 2;
      return u * u * u * u * u / 2 + 1;
    }
    // The exponential curves jump to their exact ends: 2^-10 is not 0.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      if (t == 0) return 0;
      if (t == 1) return 1;
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
    case Ease::InElastic: return InElastic(t, overshoot, period);
    case Ease::OutElastic: return OutElastic(t, overshoot, period);
    case Ease::InOutElastic: return InOutElastic(t, overshoot, period);
    // The bracket is negative for small t, which pulls the curve below 0 first: with the default
    // overshoot it reaches about -0.1 near t = 0.42.
    case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::OutBack: {
      const double u = t - 1;
      return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case Ease::InOutBack: {
      // The halves meet at 0.5 whatever s is: u = 1 gives (s + 1 - s) / 2 and u = -1 gives (-1 +
      // 2) / 2.
      const double s = overshoot * 1.525;
      if (t < 0.5) {
        const double u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
      }
      const double u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half is a whole bounce at half height. At t = 0.25, OutBounce(0.5) is 0.765625, so the
    // result is about 0.117.
    case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: return FlashValue(FlashShape::Linear, t, overshoot, period);
    case Ease::InFlash: return FlashValue(FlashShape::In, t, overshoot, period);
    case Ease::OutFlash: return FlashValue(FlashShape::Out, t, overshoot, period);
    case Ease::InOutFlash: return FlashValue(FlashShape::InOut, t, overshoot, period);
  }
  // Reached only by a value outside the enumerators, which is then treated as linear.
  return t;
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InQuint: return "InQuint";
    case Ease::OutQuint: return "OutQuint";
    case Ease::InOutQuint: return "InOutQuint";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InCirc: return "InCirc";
    case Ease::OutCirc: return "OutCirc";
    case Ease::InOutCirc: return "InOutCirc";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
    case Ease::Flash: return "Flash";
    case Ease::InFlash: return "InFlash";
    case Ease::OutFlash: return "OutFlash";
    case Ease::InOutFlash: return "InOutFlash";
  }
  return "?";
}

}  // namespace glorvin
