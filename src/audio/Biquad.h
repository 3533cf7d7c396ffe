#pragma once
// A second-order filter (the RBJ cookbook low-, high- and band-pass), one channel.

namespace glorvin {

class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass };

  // Passes everything through unchanged.
  Biquad() = default;
  // `cutoffHz` is kept below the Nyquist frequency; `q` of 0.707 is the flattest pass band.
  Biquad(Type type, double cutoffHz, double q, double sampleRate);

  float Process(float x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

}  // namespace glorvin
