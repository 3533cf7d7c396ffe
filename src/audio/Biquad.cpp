/*
 * Works out a filter's coefficients once in the constructor; Process then runs single samples
 * through them, carrying two state values from call to call.
 */
#include "audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glorvin {

Biquad::Biquad(Type type, double cutoffHz, double q, double sampleRate) {
  // At 44100 Hz the cutoff is held within 10 to 19845 Hz.
  const double f = std::clamp(cutoffHz, 10.0, 0.45 * sampleRate);
  const double w = 2.0 * std::numbers::pi * f / sampleRate;
  const double alpha = std::sin(w) / (2.0 * std::max(q, 0.1));
  const double c = std::cos(w);
  double b0 = 0, b1 = 0, b2 = 0;
  switch (type) {
    case Type::LowPass:
      b0 = (1 - c) / 2;
      b1 = 1 - c;
      b2 = (1 - c) / 2;
      break;
    case Type::HighPass:
      b0 = (1 + c) / 2;
      b1 = -(1 + c);
      b2 = (1 + c) / 2;
      break;
    case Type::BandPass:  // 0 dB peak gain
      b0 = alpha;
      b1 = 0;
      b2 = -alpha;
      break;
  }
  // Dividing everything by a0 here spares Process the division.
  const double a0 = 1 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
  const double y = b0_ * x + z1_;
  // This needs the z2_ of the previous sample, so it must come before z2_ is updated.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

}  // namespace glorvin
