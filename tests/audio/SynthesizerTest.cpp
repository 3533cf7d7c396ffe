/*
 * Renders small recipes and measures the sound: levels of single frequencies, peaks in time
 * slices, and steps between samples. The first tests build a RecipeVoice by hand and call
 * RenderNote for one note; the later ones go from JSON through Parse to Render for the stereo mix,
 * or to RenderClip for 16-bit samples. Loop behaviour is checked by rendering the same text with
 * loop on and off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/SignalMeasures.h"
#include "audio/Synthesizer.h"

namespace glorvin {
namespace {

constexpr double SR = 44100;

SoundRecipe Parse(const std::string& text) {
  auto r = SoundRecipe::Parse(text);
  EXPECT_TRUE(r) << (r ? "" : r.ErrorText());
  return r ? *r : SoundRecipe{};
}

// Times are in seconds and cut to sample indices; both must lie within x, as the iterators are not
// checked.
std::vector<float> Slice(const std::vector<float>& x, double from, double to) {
  return std::vector<float>(x.begin() + static_cast<long>(from * SR), x.begin() + static_cast<long>(to * SR));
}

TEST(Synthesizer, NoteLastsItsEnvelopeAndStartsAndEndsSilent) {
  RecipeVoice voice;
  voice.layers = {RecipeLayer{Waveform::Square}};
  voice.envelope = Envelope{0.01, 0.05, 0.5, 0.2};
  const std::vector<float> note = Synthesizer::RenderNote(voice, 440, 0.3, 44100, 1);
  // 0.3 s held plus 0.2 s of release, rounded up to whole samples so that the release is not cut.
  EXPECT_EQ(note.size(), static_cast<size_t>(std::ceil(0.5 * SR)));
  EXPECT_EQ(note.front(), 0.0f);
  EXPECT_LT(std::abs(note.back()), 1e-3f);
  EXPECT_NEAR(test::Peak(Slice(note, 0.1, 0.3)), 0.5, 0.05) << "holds at the sustain level";
}

TEST(Synthesizer, LayersSweepAndDecayShapeTheNote) {
  RecipeVoice voice;
  voice.envelope = Envelope{0.001, 0, 1, 0.01};
  // The layer values are wave, ratio, cents, gain and decay. Ratio 3 puts the second layer at 3 *
  // 441 = 1323 Hz, and a decay of 0 means the layer does not fade.
  voice.layers = {RecipeLayer{Waveform::Sine, 1, 0, 1, 0}, RecipeLayer{Waveform::Sine, 3, 0, 0.5, 0.05}};
  const std::vector<float> note = Synthesizer::RenderNote(voice, 441, 1.0, 44100, 1);
  EXPECT_NEAR(test::ToneLevel(Slice(note, 0, 0.02), 1323, SR), 0.4, 0.1) << "the third harmonic layer starts loud";
  EXPECT_LT(test::ToneLevel(Slice(note, 0.5, 0.9), 1323, SR), 0.001) << "and dies away on its own decay";
  EXPECT_NEAR(test::ToneLevel(Slice(note, 0.5, 0.9), 441, SR), 1.0, 0.02) << "the undecaying layer holds";

  RecipeVoice sweep;
  sweep.envelope = Envelope{0.001, 0, 1, 0.01};
  sweep.layers = {RecipeLayer{}};
  // Twelve semitones down halve the pitch, 882 * 2^(-12/12) = 441, reached after sweepTime; the
  // slices therefore start at 0.2 s, well past 0.1.
  sweep.sweepSemitones = -12;
  sweep.sweepTime = 0.1;
  const std::vector<float> falling = Synthesizer::RenderNote(sweep, 882, 0.6, 44100, 1);
  EXPECT_NEAR(test::ToneLevel(Slice(falling, 0.2, 0.6), 441, SR), 1.0, 0.02) << "an octave down after the sweep";
  EXPECT_LT(test::ToneLevel(Slice(falling, 0.2, 0.6), 882, SR), 0.01);
}

TEST(Synthesizer, FilterTakesOutWhatItShould) {
  RecipeVoice voice;
  voice.envelope = Envelope{0.001, 0, 1, 0.01};
  // Ratio 20 gives 8820 Hz, a good three octaves above the 1000 Hz cutoff. A second-order low pass
  // falls by 12 dB an octave, to about 1 / 8.82^2 = 0.013 here, under the 0.02 allowed.
  voice.layers = {RecipeLayer{Waveform::Sine, 1, 0, 1, 0}, RecipeLayer{Waveform::Sine, 20, 0, 1, 0}};
  voice.filter = RecipeFilter{Biquad::Type::LowPass, 1000, 0.707};
  const std::vector<float> note = Synthesizer::RenderNote(voice, 441, 1.0, 44100, 1);
  EXPECT_NEAR(test::ToneLevel(Slice(note, 0.5, 0.9), 441, SR), 1.0, 0.1);
  EXPECT_LT(test::ToneLevel(Slice(note, 0.5, 0.9), 8820, SR), 0.02);
}

StereoBuffer Render(const std::string& text) { return Synthesizer::Render(Parse(text)); }

TEST(Synthesizer, LoudestSampleReachesThePeakAndPanningPlacesVoices) {
  const StereoBuffer mix = Render(R"({ "duration": 0.5, "peak": 0.4, "voices": {
      "left": { "pan": -1 }, "right": { "pan": 1, "gain": 0.5 } },
    "notes": [{ "voice": "left", "length": 0.1 }, { "voice": "right", "at": 0.25, "length": 0.1 }] })");
  // One factor scales both sides: the louder reaches 0.4 and the other keeps its half, about 0.2.
  // Scaling each side on its own would bring both to 0.4.
  EXPECT_NEAR(std::max(test::Peak(mix.left), test::Peak(mix.right)), 0.4f, 1e-5);
  EXPECT_LT(test::Peak(Slice(mix.right, 0, 0.24)), 1e-6f) << "a hard-left voice leaves the right silent";
  EXPECT_LT(test::Peak(Slice(mix.left, 0.21, 0.5)), 1e-6f);
  EXPECT_NEAR(test::Peak(mix.right) / test::Peak(mix.left), 0.5, 0.02) << "gains keep their ratio";
}

TEST(Synthesizer, SameRecipeSameSound) {
  const std::string text = R"({ "duration": 0.3, "seed": 3, "voices": { "n": { "wave": "noise", "send": 0.5 } },
    "notes": [{ "voice": "n", "length": 0.1 }], "effects": [{ "type": "reverb" }] })";
  const StereoBuffer a = Render(text);
  EXPECT_EQ(a.left, Render(text).left);
  std::string reseeded = text;
  reseeded.replace(reseeded.find("\"seed\": 3"), 9, "\"seed\": 4");
  EXPECT_NE(a.left, Render(reseeded).left);
}

TEST(Synthesizer, SoundThatDoesNotLoopEndsAtZeroEvenWhenCutShort) {
  // The note would ring for two seconds; the sound is one second long.
  const StereoBuffer mix = Render(R"({ "duration": 1, "voices": { "v": {
      "envelope": { "attack": 0.001, "sustain": 1, "release": 1 } } },
    "notes": [{ "voice": "v", "length": 1, "pitch": 440 }] })");
  EXPECT_EQ(mix.left.front(), 0.0f);
  EXPECT_EQ(mix.left.back(), 0.0f);
  EXPECT_EQ(mix.right.back(), 0.0f);
  // The fade is short and smooth: full level until its last milliseconds, no step bigger than
  // the tone's own (2 pi 440 / 44100 of its level).
  EXPECT_GT(test::Peak(Slice(mix.left, 0.95, 0.985)), 0.45f);
  EXPECT_LT(test::SortedSteps(mix.left).back(), 0.05f);
}

// A sustained tone that crosses the loop's end: in a loop its tail comes back at the start.
const char* LOOP_TONE = R"({ "duration": 1, "loop": %s, "voices": { "v": {
    "envelope": { "attack": 0.05, "sustain": 1, "release": 0.1 } } },
  "notes": [{ "voice": "v", "at": 0.7, "length": 0.5, "pitch": 437 }] })";

std::string LoopTone(bool loop) {
  char text[512];
  std::snprintf(text, sizeof text, LOOP_TONE, loop ? "true" : "false");
  return text;
}

TEST(Synthesizer, LoopWrapsWhatRingsPastItsEndToItsStart) {
  // The note is held from 0.7 to 1.2 and released until 1.3, so the part past 1 s lands at 0 to
  // 0.3 of the loop. The quiet slice from 0.35 to 0.65 lies between that tail and the note's
  // start.
  const StereoBuffer loop = Render(LoopTone(true));
  const StereoBuffer once = Render(LoopTone(false));
  EXPECT_GT(test::Peak(Slice(loop.left, 0.0, 0.2)), 0.3f) << "the tail plays at the start of the loop";
  EXPECT_EQ(test::Peak(Slice(once.left, 0.0, 0.2)), 0.0f) << "a sound that does not loop drops it";
  EXPECT_LT(test::Peak(Slice(loop.left, 0.35, 0.65)), 1e-6f) << "the tail wraps only once";
}

TEST(Synthesizer, LoopSeamIsAsSmoothAsAnyOtherStep) {
  for (const std::vector<float>& x : {Render(LoopTone(true)).left, Render(LoopTone(true)).right}) {
    // SortedSteps leaves out the step from last to first, so the seam is measured here and
    // compared with the largest step inside.
    const float seam = std::abs(x.front() - x.back());
    const std::vector<float> steps = test::SortedSteps(x);
    // Without this, a silent seam would pass the comparison below.
    EXPECT_GT(std::abs(x.back()), 0.1f) << "the tone is sounding at the seam";
    EXPECT_LE(seam, steps.back() * 1.01f) << "the last sample flows into the first";
  }
}

TEST(Synthesizer, LoopedEchoesAndReverbComeRoundTooWithoutASeam) {
  // A blip just before the end: its echo at 0.2 s lands 0.15 s into the loop.
  const std::string blip = R"({ "duration": 1, "loop": %s, "voices": { "b": { "send": 1, "pitch": 1000,
      "envelope": { "attack": 0.002, "decay": 0.02, "sustain": 0, "release": 0.01 } } },
    "notes": [{ "voice": "b", "at": 0.95, "length": 0.02 }],
    "effects": [{ "type": "echo", "delay": 0.2, "feedback": 0, "mix": 1 }, { "type": "reverb", "mix": 1 }] })";
  char text[1024];
  std::snprintf(text, sizeof text, blip.c_str(), "true");
  const StereoBuffer loop = Render(text);
  std::snprintf(text, sizeof text, blip.c_str(), "false");
  const StereoBuffer once = Render(text);
  EXPECT_GT(test::Peak(Slice(loop.left, 0.14, 0.2)), 0.05f) << "echo wrapped to the start";
  // Measured after the blip, which is over by 0.98 s, and before the echo at 0.15 s of the loop,
  // so what sounds here is reverb.
  EXPECT_GT(test::Rms(Slice(loop.left, 0.05, 0.1)), 1e-3) << "reverb tail wrapped to the start";
  EXPECT_EQ(test::Peak(Slice(once.left, 0.0, 0.5)), 0.0f);
  const std::vector<float> steps = test::SortedSteps(loop.left);
  // Compared with the step at 99.9 % of the sorted list, not the largest, so the blip's own few
  // sharpest steps cannot hide a click at the seam.
  EXPECT_LE(std::abs(loop.left.front() - loop.left.back()), steps[steps.size() * 999 / 1000]);
}

TEST(Synthesizer, ClipIsSixteenBitStereoNamedAfterItsPath) {
  const SoundRecipe recipe = Parse(R"({ "duration": 0.25, "peak": 1, "voices": { "v": { "wave": "square" } },
    "notes": [{ "voice": "v", "length": 0.2 }] })");
  const ClipPtr clip = Synthesizer::RenderClip(recipe, "Audio/test tone");
  EXPECT_EQ(clip->Path(), "Audio/test tone");
  EXPECT_EQ(clip->Name(), "test tone");
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->SampleRate(), 44100);
  // 0.25 * 44100 = 11025: a frame counts once for both channels.
  EXPECT_EQ(clip->FrameCount(), 11025u);
  EXPECT_DOUBLE_EQ(clip->Duration(), 0.25);
  int peak = 0;
  // Taken as int, in which -32768 has a positive counterpart; such a sample would give 32768 and
  // fail the check below.
  for (int16_t s : clip->Samples()) peak = std::max(peak, std::abs(int{s}));
  EXPECT_EQ(peak, 32767) << "a peak of 1 is full scale, and never wraps round";
}

}  // namespace
}  // namespace glorvin
