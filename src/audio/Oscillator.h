#pragma once
// One oscillator of the synthesiser. Square and saw are band-limited (polyBLEP) so high notes do
// not alias into a harsh buzz. Sine, triangle and saw start at zero and rise.

#include <cstdint>
#include <optional>
#include <string_view>

namespace glorvin {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

std::optional<Waveform> WaveformFromName(std::string_view name);

class Oscillator {
 public:
  // `duty` is the high part of a square's period; `noiseSeed` makes noise repeatable.
  explicit Oscillator(Waveform wave, double duty = 0.5, uint32_t noiseSeed = 1);

  // The next sample, in -1..1, at `hz`.
  float Next(double hz, double sampleRate);

 private:
  Waveform wave_;
  double duty_;
  double phase_ = 0;
  uint32_t noise_;
};

}  // namespace glorvin
