/*
 * Mixes both inputs to mono and feeds them to two sets of delay lines, one for each output. Within
 * a side the combs work in parallel on the same input and are summed, then the all-pass filters
 * process that sum one after another. Each line is a ring buffer sized in the constructor.
 */
#include "audio/Reverb.h"

#include <algorithm>
#include <cmath>

namespace glorvin {

namespace {

// Freeverb's tunings at 44.1 kHz: mutually prime lengths, so the echoes never line up.
constexpr std::array<int, 8> COMB_LENGTHS = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> ALL_PASS_LENGTHS = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
// At the longest setting a comb can build a steady input up to 1 / (1 - 0.98) = 50 times, and
// eight of them add up, so the input is scaled down first.
constexpr float INPUT_GAIN = 0.015f;

// Keeps the delay time the same at other rates: 1116 samples become 1215 at 48000 Hz.
size_t Scaled(int length, double sampleRate) {
  return std::max<size_t>(1, static_cast<size_t>(std::lround(length * sampleRate / 44100.0)));
}

}  // namespace

float Reverb::Comb::Process(float x, float feedback, float damp) {
  const float y = line[at];
  // A one-pole low-pass in the feedback path; a damp of 0 leaves the repeats unfiltered.
  low = y + damp * (low - y);
  line[at] = x + feedback * low;
  if (++at == line.size()) at = 0;
  return y;
}

float Reverb::AllPass::Process(float x) {
  const float delayed = line[at];
  line[at] = x + 0.5f * delayed;
  if (++at == line.size()) at = 0;
  return delayed - x;
}

float Reverb::Side::Process(float x, float feedback, float damp) {
  float sum = 0;
  for (Comb& comb : combs) sum += comb.Process(x, feedback, damp);
  for (AllPass& pass : allPasses) sum = pass.Process(sum);
  return sum;
}

// Feedback runs from 0.7 to 0.98, with room 0.5 giving 0.84; staying below 1 is what lets the tail
// die away.
Reverb::Reverb(double room, double damp, double sampleRate)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(room, 0.0, 1.0))),
      damp_(static_cast<float>(0.4 * std::clamp(damp, 0.0, 1.0))) {
  for (size_t i = 0; i < COMB_LENGTHS.size(); ++i) {
    left_.combs[i].line.assign(Scaled(COMB_LENGTHS[i], sampleRate), 0.0f);
    right_.combs[i].line.assign(Scaled(COMB_LENGTHS[i] + STEREO_SPREAD, sampleRate), 0.0f);
  }
  for (size_t i = 0; i < ALL_PASS_LENGTHS.size(); ++i) {
    left_.allPasses[i].line.assign(Scaled(ALL_PASS_LENGTHS[i], sampleRate), 0.0f);
    right_.allPasses[i].line.assign(Scaled(ALL_PASS_LENGTHS[i] + STEREO_SPREAD, sampleRate), 0.0f);
  }
}

void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
  const float x = (inLeft + inRight) * INPUT_GAIN;
  outLeft = left_.Process(x, feedback_, damp_);
  outRight = right_.Process(x, feedback_, damp_);
}

}  // namespace glorvin
