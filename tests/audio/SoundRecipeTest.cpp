/*
 * Feeds JSON texts to SoundRecipe::Parse and checks what comes out: note names turned into hertz,
 * patterns, single notes and scatters turned into one flat list of timed notes, voices and
 * effects, and the text of errors. Recipe wraps a test's fragment into a whole document with two
 * stock voices, Parsed turns a parse failure into a test failure, and ExpectNotes compares the
 * result note by note. Times in the result are seconds, whether the text gave seconds or beats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/SoundRecipe.h"

namespace glorvin {
namespace {

TEST(SoundRecipe, NoteNames) {
  struct Case {
    const char* name;
    double hz;
  };
  // Equal temperament around A4 = 440, twelve steps to a doubling: C4 lies nine steps below, 440 *
  // 2^(-9/12) = 261.6256. The octave number goes with the letter and the accidental is applied
  // after it, so Cb4 is B3 and not B4.
  for (const Case c : {Case{"A4", 440.0},
                       {"A5", 880.0},
                       {"A3", 220.0},
                       {"C4", 261.6256},
                       {"C#4", 277.1826},
                       {"Db4", 277.1826},
                       {"B3", 246.9417},
                       {"Cb4", 246.9417},
                       {"E6", 1318.5102},
                       {"C-1", 8.1758},
                       {"G9", 12543.8540}}) {
    const auto hz = SoundRecipe::NoteFrequency(c.name);
    ASSERT_TRUE(hz) << c.name;
    EXPECT_NEAR(*hz, c.hz, 1e-3) << c.name;
  }
  // A name needs a capital from A to G, at most one accidental, and an octave; C10 and C-2 lie
  // just outside the octaves -1 to 9. Cb fails because it has a flat but no octave.
  for (const char* bad : {"", "A", "H4", "a4", "C#", "C10", "C-2", "C4x", "#4", "C##4", "Cb"}) {
    EXPECT_FALSE(SoundRecipe::NoteFrequency(bad)) << bad;
  }
}

// Puts top first, then the voices v, pitched at 100 Hz, and w, which is noise, then body. Both
// arguments are members without the outer braces, and an empty body also drops its comma, since
// JSON allows none at the end.
std::string Recipe(const std::string& body, const std::string& top = "\"duration\": 4") {
  return "{" + top + R"(, "voices": { "v": { "pitch": 100 }, "w": { "wave": "noise" } })" +
         (body.empty() ? "" : ", " + body) + "}";
}

// On failure the parser's message goes into the test log and an empty recipe comes back, so the
// caller can go on without reading a result that is not there.
SoundRecipe Parsed(const std::string& text) {
  auto r = SoundRecipe::Parse(text);
  EXPECT_TRUE(r) << (r ? "" : r.ErrorText());
  return r ? *r : SoundRecipe{};
}

struct Expected {
  double start;
  double length;
  double hz;
  double velocity;
};

void ExpectNotes(const SoundRecipe& recipe, const std::vector<Expected>& expected, const char* what) {
  // The sizes must match before the loop indexes both lists. An ASSERT here leaves just this
  // function, and the calling test goes on to its next case.
  ASSERT_EQ(recipe.notes.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    const RecipeNote& n = recipe.notes[i];
    EXPECT_NEAR(n.start, expected[i].start, 1e-9) << what << " note " << i;
    EXPECT_NEAR(n.length, expected[i].length, 1e-9) << what << " note " << i;
    EXPECT_NEAR(n.frequency, expected[i].hz, 1e-2) << what << " note " << i;
    EXPECT_NEAR(n.velocity, expected[i].velocity, 1e-9) << what << " note " << i;
  }
}

TEST(SoundRecipe, PatternsBecomeNotes) {
  const double a4 = 440;
  const double c5 = 523.2511;
  const double e5 = 659.2551;
  struct Case {
    const char* what;
    std::string body;
    std::string top;
    std::vector<Expected> notes;
  };
  // With step 0.5, A4 and two holds last 1.5 s, the rest fills the step at 1.5, and C5 starts at
  // 2.0. A gate shortens just the last held step: a note and one hold with gate 0.5 give (2 - 1 +
  // 0.5) * 1 = 1.5. At tempo 120 a beat is 0.5 s, so two steps of one beat take 1 s. Each repeat
  // starts one pattern length after the last, here two steps of 0.5. Notes stay in the order
  // written, so the single note at 2 precedes the one at 0.
  const std::vector<Case> cases = {
      {"one note per step",
       R"("tracks": [{ "voice": "v", "step": 0.5, "pattern": "A4 C5" }])",
       "\"duration\": 4",
       {{0, 0.5, a4, 1}, {0.5, 0.5, c5, 1}}},
      {"a hold lengthens the note, a rest is silence",
       R"("tracks": [{ "voice": "v", "step": 0.5, "pattern": "A4 - - . C5" }])",
       "\"duration\": 4",
       {{0, 1.5, a4, 1}, {2.0, 0.5, c5, 1}}},
      {"a hold after a rest stays silent",
       R"("tracks": [{ "voice": "v", "step": 1, "pattern": ". - A4" }])",
       "\"duration\": 4",
       {{2, 1, a4, 1}}},
      {"a chord is notes at once",
       R"("tracks": [{ "voice": "v", "step": 1, "pattern": "A4+C5+E5 -" }])",
       "\"duration\": 4",
       {{0, 2, a4, 1}, {0, 2, c5, 1}, {0, 2, e5, 1}}},
      {"x plays the voice's pitch at the track's velocity, X at full",
       R"("tracks": [{ "voice": "v", "step": 1, "velocity": 0.5, "pattern": "x X" }])",
       "\"duration\": 4",
       {{0, 1, 100, 0.5}, {1, 1, 100, 1}}},
      {"repeats follow each other from the start offset",
       R"("tracks": [{ "voice": "v", "step": 0.5, "at": 1, "repeat": 3, "pattern": "A4 ." }])",
       "\"duration\": 4",
       {{1, 0.5, a4, 1}, {2, 0.5, a4, 1}, {3, 0.5, a4, 1}}},
      {"bars in a list run on",
       R"("tracks": [{ "voice": "v", "step": 1, "pattern": ["A4 -", "- C5"] }])",
       "\"duration\": 4",
       {{0, 3, a4, 1}, {3, 1, c5, 1}}},
      {"the gate shortens the held part of every note",
       R"("tracks": [{ "voice": "v", "step": 1, "gate": 0.5, "pattern": "A4 - C5" }])",
       "\"duration\": 4",
       {{0, 1.5, a4, 1}, {2, 0.5, c5, 1}}},
      {"with a tempo, times are beats",
       R"("tracks": [{ "voice": "v", "step": 1, "pattern": "A4 - C5" }])",
       "\"tempo\": 120, \"duration\": 8",
       {{0, 1, a4, 1}, {1, 0.5, c5, 1}}},
      {"single notes, in beats too",
       R"("notes": [{ "voice": "v", "at": 2, "length": 1, "pitch": "E5", "velocity": 0.3 }, { "voice": "v", "at": 0 }])",
       "\"tempo\": 60, \"duration\": 4",
       {{2, 1, e5, 0.3}, {0, 0.1, 100, 1}}},
  };
  for (const Case& c : cases) {
    const SoundRecipe recipe = Parsed(Recipe(c.body, c.top));
    ExpectNotes(recipe, c.notes, c.what);
  }
}

TEST(SoundRecipe, ReadsVoicesEffectsAndTopLevel) {
  const SoundRecipe r = Parsed(R"({
    "tempo": 120, "duration": 8, "loop": true, "peak": 0.5, "seed": 9, "sampleRate": 48000,
    "voices": { "lead": {
      "layers": [{ "wave": "saw", "ratio": 2, "cents": 5, "gain": 0.3, "decay": 0.2 }, { "wave": "square", "duty": 0.25 }],
      "envelope": { "attack": 0.02, "decay": 0.1, "sustain": 0.4, "release": 0.3 },
      "sweep": { "semitones": -12, "time": 0.05 }, "vibrato": { "rate": 6, "cents": 9 },
      "filter": { "type": "highpass", "cutoff": 300, "q": 2 }, "gain": 0.7, "pan": -0.5, "send": 0.25, "pitch": "C4" } },
    "effects": [{ "type": "echo", "delayBeats": 0.75, "feedback": 0.4, "damp": 0.2, "mix": 0.5 },
                { "type": "reverb", "room": 0.8, "damp": 0.1 }] })");
  // Eight beats at 120 a minute, 0.5 s each.
  EXPECT_DOUBLE_EQ(r.duration, 4.0);
  EXPECT_TRUE(r.loop);
  EXPECT_DOUBLE_EQ(r.peak, 0.5);
  EXPECT_EQ(r.seed, 9u);
  EXPECT_EQ(r.sampleRate, 48000);
  ASSERT_EQ(r.voices.size(), 1u);
  const RecipeVoice& v = r.voices[0];
  EXPECT_EQ(v.name, "lead");
  ASSERT_EQ(v.layers.size(), 2u);
  EXPECT_EQ(v.layers[0].wave, Waveform::Saw);
  EXPECT_DOUBLE_EQ(v.layers[0].ratio, 2);
  EXPECT_DOUBLE_EQ(v.layers[0].cents, 5);
  EXPECT_DOUBLE_EQ(v.layers[0].gain, 0.3);
  EXPECT_DOUBLE_EQ(v.layers[0].decay, 0.2);
  EXPECT_EQ(v.layers[1].wave, Waveform::Square);
  EXPECT_DOUBLE_EQ(v.layers[1].duty, 0.25);
  EXPECT_DOUBLE_EQ(v.envelope.attack, 0.02);
  EXPECT_DOUBLE_EQ(v.envelope.sustain, 0.4);
  EXPECT_DOUBLE_EQ(v.envelope.release, 0.3);
  EXPECT_DOUBLE_EQ(v.sweepSemitones, -12);
  EXPECT_DOUBLE_EQ(v.vibratoCents, 9);
  // Stops the test before the filter is dereferenced, as a voice may have none.
  ASSERT_TRUE(v.filter);
  EXPECT_EQ(v.filter->type, Biquad::Type::HighPass);
  EXPECT_DOUBLE_EQ(v.filter->q, 2);
  EXPECT_DOUBLE_EQ(v.pan, -0.5);
  EXPECT_DOUBLE_EQ(v.send, 0.25);
  EXPECT_NEAR(v.pitch, 261.6256, 1e-3);
  ASSERT_EQ(r.effects.size(), 2u);
  EXPECT_EQ(r.effects[0].kind, RecipeEffect::Kind::Echo);
  EXPECT_DOUBLE_EQ(r.effects[0].delay, 0.375) << "three quarters of a beat at 120 bpm";
  EXPECT_EQ(r.effects[1].kind, RecipeEffect::Kind::Reverb);
  EXPECT_DOUBLE_EQ(r.effects[1].room, 0.8);
  EXPECT_DOUBLE_EQ(r.effects[1].mix, 0.3) << "default mix";
}

TEST(SoundRecipe, ScatterDrawsRepeatablyWithinItsRanges) {
  const std::string text = Recipe(
      R"("scatter": [{ "voice": "v", "count": 50, "from": 1, "to": 3, "length": 0.05, "pitches": ["A4", "C5"], "velocity": [0.2, 0.6] }])",
      "\"duration\": 4, \"seed\": 4");
  const SoundRecipe a = Parsed(text);
  ASSERT_EQ(a.notes.size(), 50u);
  bool sawA = false;
  bool sawC = false;
  for (const RecipeNote& n : a.notes) {
    // The start range is half open and the velocity range closed: a velocity may equal its upper
    // bound, but a start may not equal the scatter's end.
    EXPECT_GE(n.start, 1.0);
    EXPECT_LT(n.start, 3.0);
    EXPECT_GE(n.velocity, 0.2);
    EXPECT_LE(n.velocity, 0.6);
    sawA = sawA || std::abs(n.frequency - 440) < 0.01;
    sawC = sawC || std::abs(n.frequency - 523.2511) < 0.01;
    EXPECT_TRUE(std::abs(n.frequency - 440) < 0.01 || std::abs(n.frequency - 523.2511) < 0.01);
  }
  // If both pitches are equally likely, missing one in 50 draws is practically impossible, and the
  // fixed seed makes the outcome the same on each run.
  EXPECT_TRUE(sawA && sawC) << "both pitches drawn";
  const SoundRecipe b = Parsed(text);
  // Compared exactly, not within a tolerance: the same text and seed must give the same numbers.
  for (size_t i = 0; i < a.notes.size(); ++i) EXPECT_EQ(a.notes[i].start, b.notes[i].start);
  const SoundRecipe other =
      Parsed(Recipe(R"("scatter": [{ "voice": "v", "count": 50, "from": 1, "to": 3, "pitches": ["A4", "C5"] }])",
                    "\"duration\": 4, \"seed\": 5"));
  EXPECT_NE(a.notes[0].start, other.notes[0].start) << "another seed, another shower";
}

TEST(SoundRecipe, MistakesAreReportedWithWhereTheyAre) {
  struct Case {
    std::string text;
    const char* error;
  };
  // Each error is a fragment of the message, often with the path of the offending member, list
  // positions counted from 0. The length limit applies to seconds: 61 beats at tempo 60 are 61 s
  // and fail too. Starts must lie before the end, so a note at 4 in a 4 s sound is refused, as is
  // the fifth one-second step of a pattern, which also starts at 4.
  const std::vector<Case> cases = {
      {"{ not json", "not valid JSON"},
      {"[1, 2]", "recipe: must be an object"},
      {R"({ "voices": { "v": {} } })", "needs a duration"},
      {R"({ "duration": 1 })", "needs voices"},
      {R"({ "duration": 0, "voices": {} })", "recipe.duration: must be from"},
      {R"({ "duration": 61, "voices": {} })", "longer than 60 seconds"},
      {R"({ "tempo": 60, "duration": 61, "voices": {} })", "longer than 60 seconds"},
      {R"({ "duration": "1", "voices": {} })", "recipe.duration: must be a number"},
      {R"({ "duration": 1, "lopo": true, "voices": {} })", "unknown member \"lopo\""},
      {R"({ "duration": 1, "loop": 1, "voices": {} })", "recipe.loop: must be true or false"},
      {Recipe(R"("notes": [{ "voice": "x" }])"), "notes[0].voice: no voice \"x\""},
      {Recipe(R"("notes": [{ "voice": "v", "at": 4 }])"), "after the sound's end"},
      {Recipe(R"("notes": [{ "voice": "v", "pitch": "H2" }])"), "\"H2\" is not a note"},
      {Recipe(R"("notes": [{ "voice": "v", "pitch": 5 }])"), "from 20 to 20000 Hz"},
      {Recipe(R"("notes": [{ "voice": "v", "velocity": 2 }])"), "notes[0].velocity: must be from 0 to 1"},
      {Recipe(R"("notes": [{ "voice": "v" }, { "voice": "v", "lenght": 1 }])"), "notes[1]: unknown member \"lenght\""},
      {Recipe(R"("tracks": [{ "voice": "v", "pattern": "A4 Q" }])"), "\"Q\" is not a note, a chord"},
      {Recipe(R"("tracks": [{ "voice": "v", "pattern": "A4+" }])"), "is not a note"},
      {Recipe(R"("tracks": [{ "voice": "v" }])"), "needs a pattern"},
      {Recipe(R"("tracks": [{ "voice": "v", "pattern": [1] }])"), "pattern: must be texts"},
      {Recipe(R"("tracks": [{ "voice": "v", "step": 1, "pattern": "A4 A4 A4 A4 A4" }])"), "after the sound's end"},
      {Recipe(R"("effects": [{ "type": "chorus" }])"), "effects[0].type: must be echo or reverb"},
      {Recipe(R"("effects": [{ "type": "echo", "delayBeats": 1 }])"), "needs the recipe's tempo"},
      {Recipe(R"("effects": [{ "type": "echo", "feedback": 1.5 }])"), "effects[0].feedback: must be from 0 to 0.95"},
      {Recipe(R"("scatter": [{ "voice": "v", "from": 3, "to": 1 }])"), "ends before it starts"},
      {Recipe(R"("scatter": [{ "voice": "v", "velocity": [0.9, 0.1] }])"), "must be [low, high]"},
      {R"({ "duration": 1, "voices": { "v": { "wave": "sin" } } })", "\"sin\" is not sine"},
      {R"({ "duration": 1, "voices": { "v": { "wave": "sine", "layers": [{}] } } })", "has both layers and wave"},
      {R"({ "duration": 1, "voices": { "v": { "layers": [] } } })", "voices.v.layers: must be a list of layers"},
      {R"({ "duration": 1, "voices": { "v": { "envelope": { "attack": 0 } } } })",
       "voices.v.envelope.attack: must be from 0.001"},
      {R"({ "duration": 1, "voices": { "v": { "filter": { "type": "notch" } } } })",
       "must be lowpass, highpass or bandpass"},
      {R"({ "duration": 1, "voices": { "v": { "gian": 1 } } })", "voices.v: unknown member \"gian\""},
  };
  for (const Case& c : cases) {
    auto r = SoundRecipe::Parse(c.text);
    ASSERT_FALSE(r) << c.text;
    // A substring search, so the wording around the fragment can change without breaking the test.
    EXPECT_NE(r.ErrorText().find(c.error), std::string::npos) << "got: " << r.ErrorText() << "\nfor: " << c.text;
  }
}

// Unknown members are errors elsewhere, so a comment has to be let through at each level. Within
// voices it must not become a voice of its own, which the count of 1 shows.
TEST(SoundRecipe, CommentsAreAllowedAnywhere) {
  const SoundRecipe r = Parsed(R"({ "comment": "x", "duration": 1,
    "voices": { "comment": "y", "v": { "comment": "z", "envelope": { "comment": "w" } } },
    "notes": [{ "comment": "n", "voice": "v" }] })");
  EXPECT_EQ(r.voices.size(), 1u);
  EXPECT_EQ(r.notes.size(), 1u);
}

}  // namespace
}  // namespace glorvin
