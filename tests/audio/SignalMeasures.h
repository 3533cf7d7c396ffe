#pragma once
// Measurements the audio tests take of rendered sound.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace glorvin::test {

// Magnitude of one frequency in a block (Goertzel), scaled so a full-scale sine reads 1.
inline double ToneLevel(const std::vector<float>& x, double hz, double sampleRate) {
  const double w = 2.0 * std::numbers::pi * hz / sampleRate;
  const double coeff = 2.0 * std::cos(w);
  double s1 = 0;
  double s2 = 0;
  for (float v : x) {
    const double s = v + coeff * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(x.size());
}

inline double Rms(const std::vector<float>& x) {
  double sum = 0;
  for (float v : x) sum += double{v} * v;
  return x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
}

inline double Mean(const std::vector<float>& x) {
  double sum = 0;
  for (float v : x) sum += v;
  return x.empty() ? 0 : sum / static_cast<double>(x.size());
}

inline float Peak(const std::vector<float>& x) {
  float peak = 0;
  for (float v : x) peak = std::max(peak, std::abs(v));
  return peak;
}

// The jumps between neighbouring samples, sorted, without the jump from the last to the first.
inline std::vector<float> SortedSteps(const std::vector<float>& x) {
  std::vector<float> steps;
  for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
  std::sort(steps.begin(), steps.end());
  return steps;
}

inline std::vector<float> Channel(const std::vector<int16_t>& interleaved, int channels, int which) {
  std::vector<float> out;
  for (size_t i = static_cast<size_t>(which); i < interleaved.size(); i += static_cast<size_t>(channels)) {
    out.push_back(interleaved[i] / 32768.0f);
  }
  return out;
}

}  // namespace glorvin::test
