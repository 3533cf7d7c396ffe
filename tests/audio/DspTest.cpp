// The building blocks of the synthesiser: envelope shapes, oscillators, filters, effects.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "audio/Biquad.h"
#include "audio/Echo.h"
#include "audio/Envelope.h"
#include "audio/Oscillator.h"
#include "audio/Reverb.h"
#include "audio/SignalMeasures.h"

namespace glorvin {
namespace {

constexpr double SR = 44100;

// Level takes the time since the note began and the gate, the time at which it is let go; the
// envelope's numbers are attack, decay, sustain level and release. At 0.2 the decay is 0.1 into
// its 0.2, half way from 1 to 0.5, so 0.75. Let go there, the level at 0.4 is 0.75 * (1 - 0.2 /
// 0.4) = 0.375: the release takes its full time whatever level it falls from.
TEST(Envelope, FollowsAttackDecaySustainRelease) {
  const Envelope env{0.1, 0.2, 0.5, 0.4};
  struct Case {
    double t;
    double gate;
    double level;
    const char* what;
  };
  for (const Case c : {
           Case{0.0, 1.0, 0.0, "starts silent"},
           {-0.1, 1.0, 0.0, "silent before it starts"},
           {0.05, 1.0, 0.5, "half way up"},
           {0.1, 1.0, 1.0, "top at the end of the attack"},
           {0.2, 1.0, 0.75, "half way down to the sustain"},
           {0.3, 1.0, 0.5, "sustain reached"},
           {0.9, 1.0, 0.5, "holds while the note is held"},
           {1.0, 1.0, 0.5, "release starts from the sustain"},
           {1.2, 1.0, 0.25, "half way released"},
           {1.4, 1.0, 0.0, "silent at the end"},
           {3.0, 1.0, 0.0, "stays silent"},
           // Let go during the attack: the release falls from the level reached, not from the top.
           {0.05, 0.05, 0.5, "let go half way up"},
           {0.25, 0.05, 0.25, "falls from there"},
           // Let go during the decay.
           {0.2, 0.2, 0.75, "let go half way down"},
           {0.4, 0.2, 0.375, "falls from there too"},
       }) {
    EXPECT_NEAR(env.Level(c.t, c.gate), c.level, 1e-9) << c.what << " (t " << c.t << ", gate " << c.gate << ")";
  }
  EXPECT_DOUBLE_EQ(env.End(1.0), 1.4);
}

TEST(Envelope, PercussiveShapeWithoutSustainEndsWhenItsDecayDoes) {
  const Envelope pluck{0.002, 0.1, 0.0, 0.05};
  // 0.052 is the 0.002 attack plus half of the 0.1 decay, so the level is half way from 1 to the
  // sustain of 0.
  EXPECT_NEAR(pluck.Level(0.052, 1.0), 0.5, 1e-9);
  EXPECT_EQ(pluck.Level(0.2, 1.0), 0.0);
  EXPECT_EQ(pluck.Level(1.0, 1.0), 0.0) << "nothing is left for the release to fall from";
}

TEST(Envelope, NeverJumpsBetweenNeighbouringSamples) {
  // A jump in the level is an audible click; the largest step is the steepest ramp's.
  for (const Envelope env :
       {Envelope{0.001, 0.05, 0.0, 0.01}, Envelope{0.01, 0.1, 0.6, 0.2}, Envelope{0.3, 0, 1, 0.001}}) {
    // The gates let go at different stages: 0.0005 falls inside each attack, 0.03 inside the decay
    // of the first two envelopes and the attack of the third, and 0.5 after their decays.
    for (double gate : {0.0005, 0.03, 0.5}) {
      // A full swing of 1 over the shortest ramp, counted in samples, bounds the step: for the
      // first envelope 1 / (0.001 * 44100), about 0.023. A decay of 0 would become the shortest
      // ramp and divide by zero, so 1.0 stands in for it; with a sustain of 1 that envelope has
      // nothing to fall there.
      const double steepest = 1.0 / (std::min({env.attack, env.release, env.decay > 0 ? env.decay : 1.0}) * SR);
      double previous = 0;
      // Sample 0 is covered by previous starting at 0. Running some samples past End makes the
      // last level one from after the release, which must be exactly 0.
      for (int i = 1; i < static_cast<int>(env.End(gate) * SR) + 10; ++i) {
        const double level = env.Level(i / SR, gate);
        ASSERT_LE(std::abs(level - previous), steepest + 1e-9) << "sample " << i << ", gate " << gate;
        previous = level;
      }
      EXPECT_EQ(previous, 0.0);
    }
  }
}

// One oscillator makes the whole block, so its phase runs on from sample to sample. The length is
// cut to whole samples: 0.001 s gives 44.
std::vector<float> Tone(Waveform wave, double hz, double seconds, double duty = 0.5, uint32_t seed = 1) {
  Oscillator osc(wave, duty, seed);
  std::vector<float> out(static_cast<size_t>(seconds * SR));
  for (float& v : out) v = osc.Next(hz, SR);
  return out;
}

TEST(Oscillator, WaveformsHaveTheirPitchLevelAndNoOffset) {
  struct Case {
    Waveform wave;
    double fundamental;  // level of the fundamental of a full-scale wave of this shape
  };
  // The Fourier values are about 0.81, 0.64 and 1.27 for triangle, saw and square. The square's
  // exceeds 1 because its harmonics pull the sum back to a flat top.
  for (const Case c : {Case{Waveform::Sine, 1.0},
                       {Waveform::Triangle, 8 / ((std::numbers::pi * std::numbers::pi))},
                       {Waveform::Saw, 2 / std::numbers::pi},
                       {Waveform::Square, 4 / std::numbers::pi}}) {
    const std::vector<float> x = Tone(c.wave, 441, 1.0);  // 441 Hz: whole periods in a second
    EXPECT_NEAR(test::ToneLevel(x, 441, SR), c.fundamental, 0.02) << static_cast<int>(c.wave);
    // 300 Hz is no multiple of 441 and also fits whole periods into the second, so the strong tone
    // does not leak into this reading.
    EXPECT_LT(test::ToneLevel(x, 300, SR), 0.01) << "no energy off the harmonics";
    EXPECT_NEAR(test::Mean(x), 0.0, 0.005) << "no DC";
    EXPECT_LE(test::Peak(x), 1.15f) << "band-limiting overshoots only a little";
  }
}

TEST(Oscillator, SineTriangleAndSawStartAtZeroAndRise) {
  for (Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::Saw}) {
    const std::vector<float> x = Tone(wave, 440, 0.001);
    EXPECT_NEAR(x[0], 0.0f, 1e-6) << static_cast<int>(wave);
    EXPECT_GT(x[3], x[0]) << static_cast<int>(wave);
  }
}

TEST(Oscillator, NarrowSquareCarriesNoOffset) {
  // A plain square between 1 and -1 that is high for a tenth of its period averages 0.1 - 0.9 =
  // -0.8, so the oscillator has to take the offset out for each duty.
  for (double duty : {0.1, 0.25, 0.75}) {
    EXPECT_NEAR(test::Mean(Tone(Waveform::Square, 441, 1.0, duty)), 0.0, 0.005) << duty;
  }
}

TEST(Oscillator, HighNotesDoNotAliasIntoLowTones) {
  // A 7 kHz saw's sixth harmonic (42 kHz) folds back to 2.1 kHz; a naive saw leaves it at a sixth
  // of the fundamental (-16 dB), which is the harsh, out-of-tune buzz of cheap synthesisers.
  for (Waveform wave : {Waveform::Saw, Waveform::Square}) {
    const std::vector<float> x = Tone(wave, 7000, 1.0);
    const double fundamental = test::ToneLevel(x, 7000, SR);
    // A square has no even harmonics, so the first one to fold is its fifth: 35 kHz comes back at
    // 44.1 - 35 = 9.1 kHz.
    const double alias = wave == Waveform::Saw ? test::ToneLevel(x, 2100, SR) : test::ToneLevel(x, 9100, SR);
    EXPECT_LT(20 * std::log10(alias / fundamental), -30) << static_cast<int>(wave);
  }
}

TEST(Oscillator, NoiseRepeatsForItsSeedOnly) {
  const std::vector<float> a = Tone(Waveform::Noise, 440, 0.1, 0.5, 7);
  EXPECT_EQ(a, Tone(Waveform::Noise, 440, 0.1, 0.5, 7));
  EXPECT_NE(a, Tone(Waveform::Noise, 440, 0.1, 0.5, 8));
  EXPECT_NEAR(test::Mean(a), 0.0, 0.03);
  EXPECT_NEAR(test::Rms(a), 1 / std::sqrt(3.0), 0.03) << "uniform over -1..1";
  // The silent vector needs the same 441 samples as 0.01 s of tone, or the two would differ by
  // size alone and silence would pass.
  EXPECT_NE(Tone(Waveform::Noise, 440, 0.01, 0.5, 0), std::vector<float>(441, 0.0f)) << "seed 0 still makes noise";
}

TEST(Oscillator, NamesOfWaveforms) {
  EXPECT_EQ(WaveformFromName("sine"), Waveform::Sine);
  EXPECT_EQ(WaveformFromName("square"), Waveform::Square);
  EXPECT_EQ(WaveformFromName("triangle"), Waveform::Triangle);
  EXPECT_EQ(WaveformFromName("saw"), Waveform::Saw);
  EXPECT_EQ(WaveformFromName("noise"), Waveform::Noise);
  EXPECT_EQ(WaveformFromName("Sine"), std::nullopt);
  EXPECT_EQ(WaveformFromName(""), std::nullopt);
}

// The filter is taken by value, so the run changes a copy. ToneLevel reads 1 for the full-scale
// sine that goes in, so the level of what comes out is the gain itself.
double FilterGain(Biquad filter, double hz) {
  std::vector<float> out;
  Oscillator osc(Waveform::Sine);
  for (int i = 0; i < static_cast<int>(SR); ++i) {
    const float y = filter.Process(osc.Next(hz, SR));
    if (i >= static_cast<int>(SR / 2)) out.push_back(y);  // past the filter's settling
  }
  return test::ToneLevel(out, hz, SR);
}

TEST(Biquad, PassesAndStopsTheRightBands) {
  struct Case {
    Biquad::Type type;
    double cutoff;
    double hz;
    double low;
    double high;
    const char* what;
  };
  // At a q of 0.707 a second-order low pass has a gain of 0.707 at its cutoff, hence the band 0.68
  // to 0.73 there. The last row's 90 kHz lies far above half the sample rate, 22050 Hz, and must
  // still let 10 kHz through nearly unchanged.
  for (const Case c : {
           Case{Biquad::Type::LowPass, 2000, 100, 0.98, 1.02, "low pass keeps lows"},
           {Biquad::Type::LowPass, 2000, 2000, 0.68, 0.73, "-3 dB at the cutoff"},
           {Biquad::Type::LowPass, 2000, 16000, 0, 0.03, "low pass removes highs"},
           {Biquad::Type::HighPass, 2000, 16000, 0.97, 1.03, "high pass keeps highs"},
           {Biquad::Type::HighPass, 2000, 100, 0, 0.01, "high pass removes lows"},
           {Biquad::Type::BandPass, 2000, 2000, 0.97, 1.03, "band pass peaks at its centre"},
           {Biquad::Type::BandPass, 2000, 100, 0, 0.1, "band pass removes lows"},
           {Biquad::Type::BandPass, 2000, 16000, 0, 0.15, "band pass removes highs"},
           {Biquad::Type::LowPass, 90000, 10000, 0.9, 1.1, "a cutoff past Nyquist stays stable"},
       }) {
    const double gain = FilterGain(Biquad(c.type, c.cutoff, 0.707, SR), c.hz);
    EXPECT_GE(gain, c.low) << c.what;
    EXPECT_LE(gain, c.high) << c.what;
  }
  EXPECT_NEAR(FilterGain(Biquad(), 5000), 1.0, 0.01) << "the default filter passes everything";
}

TEST(Echo, RepeatsAfterItsDelayCrossingSidesAndDyingAway) {
  const size_t delay = 441;  // 10 ms
  // An impulse on the left shows each repeat as a single sample. With feedback 0.5 the first comes
  // back at full level and each crossing halves the next: 1 left at 441, 0.5 right at 882, 0.25
  // left at 1323.
  Echo echo(0.01, 0.5, 0.0, SR);
  std::vector<float> left;
  std::vector<float> right;
  for (size_t i = 0; i < 5 * delay; ++i) {
    float l = 0;
    float r = 0;
    echo.Process(i == 0 ? 1.0f : 0.0f, 0.0f, l, r);
    left.push_back(l);
    right.push_back(r);
  }
  EXPECT_EQ(left[0], 0.0f) << "wet only: the impulse itself is not repeated at once";
  EXPECT_FLOAT_EQ(left[delay], 1.0f);
  EXPECT_FLOAT_EQ(right[2 * delay], 0.5f) << "the second repeat comes from the other side";
  EXPECT_FLOAT_EQ(left[3 * delay], 0.25f);
  EXPECT_EQ(right[delay], 0.0f);
  EXPECT_EQ(left[2 * delay], 0.0f);
}

TEST(Reverb, RingsOnAfterTheSoundAndFadesOut) {
  Reverb reverb(0.5, 0.5, SR);
  std::vector<float> tail;
  for (size_t i = 0; i < static_cast<size_t>(4 * SR); ++i) {
    float l = 0;
    float r = 0;
    // The burst lasts 10 ms, so the first window, from 0.05 s, hears the reverb alone.
    const float in = i < 441 ? 0.5f : 0.0f;
    reverb.Process(in, in, l, r);
    tail.push_back(l);
  }
  auto window = [&](double from, double to) {
    return test::Rms(
        std::vector<float>(tail.begin() + static_cast<long>(from * SR), tail.begin() + static_cast<long>(to * SR)));
  };
  EXPECT_GT(window(0.05, 0.3), 1e-3) << "rings after the input stopped";
  EXPECT_LT(window(1.0, 1.3), window(0.05, 0.3) / 10) << "falls away";
  EXPECT_LT(window(3.5, 4.0), 1e-5) << "and dies out";
}

}  // namespace
}  // namespace glorvin
