/*
 * Produces one sample per call from a phase that runs from 0 to 1 and advances by hz / sampleRate.
 * The phase is kept between calls, so the pitch can change from sample to sample without
 * restarting the wave.
 */
#include "audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glorvin {

namespace {

// The polyBLEP residual: smooths the step a naive waveform takes at phase 0.
double PolyBlep(double t, double dt) {
  // Just after the step. At t = 0 the result is -1, which pulls a square's rise from -1 to 1 back
  // to its midpoint 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A phase of 0..2 back into 0..1.
double Wrap(double phase) { return phase >= 1.0 ? phase - 1.0 : phase; }

}  // namespace

std::optional<Waveform> WaveformFromName(std::string_view name) {
  if (name == "sine") return Waveform::Sine;
  if (name == "square") return Waveform::Square;
  if (name == "triangle") return Waveform::Triangle;
  if (name == "saw") return Waveform::Saw;
  if (name == "noise") return Waveform::Noise;
  return std::nullopt;
}

// The noise generator would stay at 0 forever from a state of 0, so that seed becomes 1.
Oscillator::Oscillator(Waveform wave, double duty, uint32_t noiseSeed)
    : wave_(wave), duty_(std::clamp(duty, 0.05, 0.95)), noise_(noiseSeed ? noiseSeed : 1) {}

float Oscillator::Next(double hz, double sampleRate) {
  // A step of at most 0.5 also means that one subtraction below brings the phase back under 1.
  const double dt = std::clamp(hz / sampleRate, 0.0, 0.5);
  const double t = phase_;
  double v = 0;
  switch (wave_) {
    case Waveform::Sine: v = std::sin(2.0 * std::numbers::pi * t); break;
    // Phase 0 gives 0, 0.25 gives 1 and 0.75 gives -1.
    case Waveform::Triangle: v = 1.0 - 4.0 * std::abs(Wrap(t + 0.25) - 0.5); break;
    case Waveform::Saw: {
      // Shifted half a period so it starts at zero.
      const double s = Wrap(t + 0.5);
      v = 2.0 * s - 1.0 - PolyBlep(s, dt);
      break;
    }
    case Waveform::Square:
      v = t < duty_ ? 1.0 : -1.0;
      v += PolyBlep(t, dt);
      // The falling edge lies at t = duty_; the shift moves it to phase 0, where PolyBlep expects
      // a step.
      v -= PolyBlep(Wrap(t + 1.0 - duty_), dt);
      // A duty of 0.25 averages 0.25 - 0.75 = -0.5, which is the amount taken away here.
      v -= 2.0 * duty_ - 1.0;  // no DC for narrow pulses
      break;
    case Waveform::Noise:
      noise_ ^= noise_ << 13;
      noise_ ^= noise_ >> 17;
      noise_ ^= noise_ << 5;
      v = static_cast<double>(noise_) / 2147483648.0 - 1.0;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(v);
}

}  // namespace glorvin
