/*
 * Guards the synthesiser against unintended changes in its output. Each recipe is parsed, rendered
 * to a clip and reduced to one hash over its 16-bit samples, which is compared with a stored
 * value, so a change in a single sample shows up. The frame count is checked on its own, which
 * tells a change of length from a change of sound.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "audio/Synthesizer.h"

namespace glorvin {
namespace {

// Recipes that between them take every path of the synthesiser: each waveform, layers with
// ratio, detune, duty and their own decay, pitch sweep, vibrato, the three filters, patterns,
// chords and scatter, echo and reverb, a loop whose tails wrap round and a sound that fades out
// at its end. Their samples are pinned: rendering the same recipe must keep giving the same PCM.
constexpr const char* LOOP = R"({
  "tempo": 150, "duration": 4, "loop": true, "peak": 0.6, "seed": 11, "sampleRate": 22050,
  "voices": {
    "lead": {"layers": [{"wave": "triangle"}, {"wave": "square", "duty": 0.3, "gain": 0.2},
                        {"wave": "saw", "cents": 7, "gain": 0.15}, {"wave": "sine", "ratio": 2, "gain": 0.3, "decay": 0.2}],
             "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.15},
             "vibrato": {"rate": 6, "cents": 12}, "filter": {"type": "lowpass", "cutoff": 3000, "q": 1.2},
             "gain": 0.5, "pan": 0.3, "send": 0.4},
    "kick": {"wave": "sine", "pitch": 160, "sweep": {"semitones": -20, "time": 0.06},
             "envelope": {"attack": 0.001, "decay": 0.2, "sustain": 0, "release": 0.02}, "gain": 0.6},
    "hat": {"wave": "noise", "filter": {"type": "highpass", "cutoff": 6000},
            "envelope": {"attack": 0.001, "decay": 0.03, "sustain": 0, "release": 0.01}, "gain": 0.2, "pan": -0.5},
    "clap": {"wave": "noise", "filter": {"type": "bandpass", "cutoff": 1400, "q": 0.9},
             "envelope": {"attack": 0.002, "decay": 0.08, "sustain": 0, "release": 0.03}, "gain": 0.3, "send": 0.5}
  },
  "tracks": [
    {"voice": "lead", "step": 0.5, "pattern": ["C5 - E5 G5+C6 . x Bb4 -"]},
    {"voice": "kick", "step": 1, "pattern": "X x X x"},
    {"voice": "hat", "step": 0.25, "gate": 0.5, "pattern": "x . x x . x X . x . x x . x X ."},
    {"voice": "clap", "step": 2, "at": 1, "pattern": "x x"}
  ],
  "scatter": [{"voice": "lead", "count": 6, "from": 0, "to": 3.5, "length": 0.1, "pitches": ["E6", "G6"],
               "velocity": [0.3, 0.8]}],
  "effects": [{"type": "echo", "delayBeats": 0.75, "feedback": 0.4, "damp": 0.3, "mix": 0.5},
              {"type": "reverb", "room": 0.7, "damp": 0.4, "mix": 0.9}]
})";

// Leaves out the tempo, the sample rate and the loop flag, so it also covers the defaults for
// these, and it lists its effects in the opposite order, reverb before echo.
constexpr const char* ONE_SHOT = R"({
  "duration": 0.6, "peak": 0.8, "seed": 5,
  "voices": {"ding": {"layers": [{"wave": "sine"}, {"wave": "sine", "ratio": 2.76, "gain": 0.4, "decay": 0.08}],
                      "envelope": {"attack": 0.002, "decay": 0.3, "sustain": 0.2, "release": 0.2}, "send": 0.6}},
  "notes": [{"voice": "ding", "at": 0, "length": 0.2, "pitch": "A5"},
            {"voice": "ding", "at": 0.15, "length": 0.5, "pitch": "E6", "velocity": 0.7}],
  "effects": [{"type": "reverb", "room": 0.4, "mix": 0.6}, {"type": "echo", "delay": 0.11, "mix": 0.3}]
})";

// 64-bit FNV-1a: each byte is XORed in first and the multiplication, which wraps modulo 2^64,
// follows. An empty clip would give the starting value.
uint64_t Fnv1a(const std::vector<int16_t>& samples) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (int16_t s : samples) {
    const auto u = static_cast<uint16_t>(s);
    // Feeds the low byte first by arithmetic, so the hash does not depend on the byte order of the
    // machine: -2 becomes 0xFFFE and enters as 0xFE, then 0xFF.
    for (uint8_t b : {static_cast<uint8_t>(u & 0xFF), static_cast<uint8_t>(u >> 8)}) {
      h ^= b;
      h *= 0x100000001b3ull;
    }
  }
  return h;
}

TEST(ClipChecksum, RenderedSamplesStayExactlyTheSame) {
  struct Case {
    const char* name;
    const char* recipe;
    size_t frames;
    uint64_t checksum;
  };
  // The loop lasts 4 beats at 150 per minute, or 1.6 seconds, and 1.6 * 22050 = 35280 frames.
  // Without a tempo the duration is in seconds: 0.6 * 44100 = 26460.
  const Case cases[] = {
      {"loop", LOOP, 35280, 0x89e7da5e94e4a56aull},
      {"one shot", ONE_SHOT, 26460, 0x96cbf0166b5a5644ull},
  };
  for (const Case& c : cases) {
    auto recipe = SoundRecipe::Parse(c.recipe);
    // Has to stop the test, as the recipe is dereferenced below.
    ASSERT_TRUE(recipe) << c.name << ": " << recipe.ErrorText();
    const ClipPtr clip = Synthesizer::RenderClip(*recipe, c.name);
    EXPECT_EQ(clip->FrameCount(), c.frames) << c.name;
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(Fnv1a(clip->Samples())));
    // Prints the new hash in the same form as the table, so it can be copied there after an
    // intended change of sound.
    EXPECT_EQ(Fnv1a(clip->Samples()), c.checksum) << c.name << " now renders as " << hex;
  }
}

}  // namespace
}  // namespace glorvin
