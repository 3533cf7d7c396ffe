#pragma once
// A sound as data: voices (layered oscillators through an envelope, a pitch sweep, vibrato and a
// filter), the notes they play, and the echo and reverb the voices send to. Read from JSON:
//
//   { "tempo": 120,                 // optional; when set, every time below is in beats
//     "duration": 32, "loop": true, // a loop wraps note and effect tails round to its start
//     "peak": 0.6, "seed": 7, "sampleRate": 44100,
//     "voices": { "lead": { "layers": [{ "wave": "triangle" }, { "wave": "square", "gain": 0.2 }],
//                           "envelope": { "attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.2 },
//                           "filter": { "type": "lowpass", "cutoff": 3000 }, "gain": 0.5,
//                           "pan": -0.2, "send": 0.3 } },
//     "notes":   [{ "voice": "lead", "at": 0, "length": 1, "pitch": "C5" }],
//     "tracks":  [{ "voice": "lead", "step": 0.5, "pattern": ["C5 - E5 . G5+C6 - x ."] }],
//     "scatter": [{ "voice": "lead", "count": 20, "from": 0, "to": 2, "length": 0.05,
//                   "pitches": ["E6", "G6"], "velocity": [0.4, 1] }],
//     "effects": [{ "type": "echo", "delay": 0.375, "feedback": 0.3, "mix": 0.4 },
//                 { "type": "reverb", "room": 0.6, "mix": 0.3 }] }
//
// A pattern token lasts one step: a note ("C#5", "Bb3"), a chord ("C4+E4+G4"), "x" (the voice's
// own pitch) or "X" (the same, full velocity), "-" (the last note held one step longer) or "."
// (silence). Unknown members are errors, so a misspelt parameter never passes unnoticed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/Biquad.h"
#include "audio/Envelope.h"
#include "audio/Oscillator.h"
#include "base/Result.h"

namespace glorvin {

struct RecipeLayer {
  Waveform wave = Waveform::Sine;
  double ratio = 1;  // of the note's frequency
  double cents = 0;  // detune
  double gain = 1;
  double decay = 0;  // seconds for the layer to fall to 1/e on its own; 0 for never
  double duty = 0.5;
};

struct RecipeFilter {
  Biquad::Type type = Biquad::Type::LowPass;
  double cutoff = 20000;
  double q = 0.707;
};

struct RecipeVoice {
  std::string name;
  std::vector<RecipeLayer> layers;
  Envelope envelope;
  double sweepSemitones = 0;  // the pitch glides this far over sweepTime, then stays
  double sweepTime = 0;
  double vibratoRate = 0;
  double vibratoCents = 0;
  std::optional<RecipeFilter> filter;
  double gain = 1;
  double pan = 0;   // -1 left .. 1 right
  double send = 0;  // share sent to the effects
  double pitch = 440;
};

// Times in seconds, whatever unit the recipe used.
struct RecipeNote {
  size_t voice = 0;
  double start = 0;
  double length = 0;
  double frequency = 440;
  double velocity = 1;
};

struct RecipeEffect {
  enum class Kind { Echo, Reverb };
  Kind kind = Kind::Echo;
  double delay = 0.3;  // seconds
  double feedback = 0.3;
  double damp = 0.3;
  double room = 0.5;
  double mix = 0.3;
};

struct SoundRecipe {
  int32_t sampleRate = 44100;
  double duration = 0;  // seconds
  bool loop = false;
  double peak = 0.7;  // the loudest sample after rendering, 0..1 of full scale
  uint32_t seed = 1;
  std::vector<RecipeVoice> voices;
  std::vector<RecipeNote> notes;
  std::vector<RecipeEffect> effects;

  static Result<SoundRecipe> Parse(std::string_view json);
  // "A4" is 440 Hz; sharps "#", flats "b", octaves -1..9.
  static std::optional<double> NoteFrequency(std::string_view name);
};

}  // namespace glorvin
