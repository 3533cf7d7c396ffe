/*
 * Turns a recipe's JSON text into a SoundRecipe whose tracks and scatters are expanded into single
 * notes timed in seconds. SoundRecipe::Parse builds the JSON tree and hands it to RecipeParser,
 * which reads the plain members first, then voices, notes, tracks, scatter and effects. That order
 * matters: times need the tempo, notes need the voices, and a scatter's random stream depends on
 * how many notes came before it. Problems are collected in one Reader that keeps the first, and
 * the parser returns either that error or the finished recipe.
 */
#include "audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace glorvin {

namespace {

using Json = nlohmann::json;

constexpr double MAX_SECONDS = 60.0;

// Stream output keeps messages short: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string Format(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string Quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

// Reads members with their ranges checked; the first problem found is the one reported.
class Reader {
 public:
  // Fail stores at least its ": " separator, so an empty text can stand for no error.
  bool Ok() const { return error_.empty(); }
  const std::string& ErrorText() const { return error_; }

  void Fail(const std::string& where, const std::string& what) {
    // Reading goes on with fallback values after a problem, and the errors that follow from it are
    // dropped here.
    if (error_.empty()) error_ = where + ": " + what;
  }

  // Checks only the member names; the values are checked as they are read. An unknown name is an
  // error, so a misspelt optional member does not silently turn into its default. The result is
  // false after any earlier failure too, not just one in this object.
  bool Object(const Json& j, const std::string& where, std::initializer_list<std::string_view> allowed) {
    if (!j.is_object()) {
      Fail(where, "must be an object");
      return false;
    }
    for (const auto& item : j.items()) {
      const std::string& key = item.key();
      if (key == "comment") continue;
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fail(where, "unknown member " + Quoted(key));
    }
    return Ok();
  }

  // A missing member gives the fallback, which is not held to the range: tempo falls back to 0,
  // below its minimum of 20, and so marks a recipe without a tempo. A member that is present but
  // null fails as a non-number.
  double Number(const Json& j, const char* key, double fallback, double min, double max, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) {
      Fail(where + "." + key, "must be a number");
      return fallback;
    }
    const double v = it->get<double>();
    if (!(v >= min && v <= max)) {
      Fail(where + "." + key, "must be from " + Format(min) + " to " + Format(max));
      return fallback;
    }
    return v;
  }

  bool Bool(const Json& j, const char* key, bool fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) {
      Fail(where + "." + key, "must be true or false");
      return fallback;
    }
    return it->get<bool>();
  }

  // Unlike Number and Bool this has no fallback, so a missing member is a failure.
  std::string Text(const Json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) {
      Fail(where + "." + key, "must be a text");
      return {};
    }
    return it->get<std::string>();
  }

  // A note name or a frequency in hertz.
  double Pitch(const Json& j, double fallback, const std::string& where) {
    if (j.is_number()) {
      const double hz = j.get<double>();
      if (hz >= 20 && hz <= 20000) return hz;
      Fail(where, "a frequency must be from 20 to 20000 Hz");
      return fallback;
    }
    if (j.is_string()) {
      // The limits above apply to numbers only; the name "C-1" is accepted and gives about 8.18
      // Hz.
      if (auto hz = SoundRecipe::NoteFrequency(j.get<std::string>())) return *hz;
      Fail(where, Quoted(j.get<std::string>()) + " is not a note");
      return fallback;
    }
    Fail(where, "must be a note name or a frequency");
    return fallback;
  }

 private:
  std::string error_;
};

// A small repeatable generator for the scattered notes; its stream is part of the recipe's sound.
class Scatter {
 public:
  explicit Scatter(uint64_t seed) : state_(seed) {}
  // One SplitMix64 step. Changing a constant, a shift or their order moves the scattered notes of
  // existing recipes.
  double Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // is at least 0 and below 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
  }

 private:
  uint64_t state_;
};

// Good for a single parse: the recipe is moved out at the end and the reader's error is never
// cleared.
class RecipeParser {
 public:
  Result<SoundRecipe> Parse(const Json& root) {
    if (!in.Object(root, "recipe",
                   {"tempo", "duration", "loop", "peak", "seed", "sampleRate", "voices", "notes", "tracks", "scatter",
                    "effects"})) {
      return MakeError(in.ErrorText());
    }
    tempo = in.Number(root, "tempo", 0, 20, 400, "recipe");
    // Seconds per written time unit: a tempo of 120 makes a beat 0.5 s, and without a tempo the
    // times are plain seconds.
    unit = tempo > 0 ? 60.0 / tempo : 1.0;
    recipe.sampleRate = static_cast<int32_t>(in.Number(root, "sampleRate", 44100, 8000, 96000, "recipe"));
    // Number would quietly use its fallback of 1, so a missing duration is reported separately.
    if (!root.contains("duration")) in.Fail("recipe", "needs a duration");
    recipe.duration = in.Number(root, "duration", 1, 0.001, 100000, "recipe") * unit;
    // The limit applies after conversion: 150 beats at tempo 120 are 75 s and fail, although the
    // number itself was in range.
    if (recipe.duration > MAX_SECONDS) in.Fail("recipe.duration", "longer than " + Format(MAX_SECONDS) + " seconds");
    recipe.loop = in.Bool(root, "loop", false, "recipe");
    recipe.peak = in.Number(root, "peak", 0.7, 0.01, 1, "recipe");
    // The upper bound is the largest uint32_t, which a double holds exactly, so the cast cannot
    // overflow. A fraction is cut off.
    recipe.seed = static_cast<uint32_t>(in.Number(root, "seed", 1, 0, 4294967295.0, "recipe"));

    ReadVoices(root);
    ReadEach(root, "notes", [this](const Json& j, const std::string& where) { ReadNote(j, where); });
    ReadEach(root, "tracks", [this](const Json& j, const std::string& where) { ReadTrack(j, where); });
    ReadEach(root, "scatter", [this](const Json& j, const std::string& where) { ReadScatter(j, where); });
    ReadEach(root, "effects", [this](const Json& j, const std::string& where) { ReadEffect(j, where); });
    if (!in.Ok()) return MakeError(in.ErrorText());
    return std::move(recipe);
  }

 private:
  // Calls `read` for the elements in order and stops after the first failure. The index goes into
  // the error's location, as in "notes[2]". A missing list is allowed and adds nothing.
  template <class F>
  void ReadEach(const Json& root, const char* key, F read) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_array()) {
      in.Fail(key, "must be a list");
      return;
    }
    for (size_t i = 0; i < it->size() && in.Ok(); ++i) read((*it)[i], std::string(key) + "[" + std::to_string(i) + "]");
  }

  void ReadVoices(const Json& root) {
    auto it = root.find("voices");
    if (it == root.end()) {
      in.Fail("recipe", "needs voices");
      return;
    }
    if (!it->is_object()) {
      in.Fail("voices", "must be an object");
      return;
    }
    // nlohmann::json keeps object members sorted by key, so voices are stored in name order
    // whatever their order in the file. Notes refer to them by that index.
    for (const auto& item : it->items()) {
      if (item.key() == "comment") continue;
      ReadVoice(item.key(), item.value(), "voices." + item.key());
    }
  }

  void ReadVoice(const std::string& name, const Json& j, const std::string& where) {
    if (!in.Object(
            j, where,
            {"layers", "wave", "duty", "envelope", "sweep", "vibrato", "filter", "gain", "pan", "send", "pitch"})) {
      return;
    }
    RecipeVoice voice;
    voice.name = name;
    if (j.contains("layers") && j.contains("wave")) in.Fail(where, "has both layers and wave");
    if (auto layers = j.find("layers"); layers != j.end()) {
      if (!layers->is_array() || layers->empty()) in.Fail(where + ".layers", "must be a list of layers");
      for (size_t i = 0; in.Ok() && i < layers->size(); ++i) {
        voice.layers.push_back(ReadLayer((*layers)[i], where + ".layers[" + std::to_string(i) + "]"));
      }
    } else {
      // A voice without a layer list gets a single layer made from its own wave and duty, so a
      // voice that parses has at least one layer.
      RecipeLayer layer;
      if (j.contains("wave")) layer.wave = ReadWave(j, where);
      layer.duty = in.Number(j, "duty", 0.5, 0.05, 0.95, where);
      voice.layers.push_back(layer);
    }
    // Without this member the voice keeps its default envelope; with it, each value left out takes
    // the fallback given here.
    if (auto env = j.find("envelope"); env != j.end()) {
      const std::string at = where + ".envelope";
      if (in.Object(*env, at, {"attack", "decay", "sustain", "release"})) {
        // At least a millisecond each way: an instant start or stop is a click.
        voice.envelope.attack = in.Number(*env, "attack", 0.005, 0.001, 10, at);
        voice.envelope.decay = in.Number(*env, "decay", 0.1, 0, 10, at);
        voice.envelope.sustain = in.Number(*env, "sustain", 0.7, 0, 1, at);
        voice.envelope.release = in.Number(*env, "release", 0.1, 0.001, 10, at);
      }
    }
    if (auto sweep = j.find("sweep"); sweep != j.end()) {
      const std::string at = where + ".sweep";
      // The range of 48 semitones is four octaves up or down.
      if (in.Object(*sweep, at, {"semitones", "time"})) {
        voice.sweepSemitones = in.Number(*sweep, "semitones", 0, -48, 48, at);
        voice.sweepTime = in.Number(*sweep, "time", 0.1, 0.001, 10, at);
      }
    }
    if (auto vibrato = j.find("vibrato"); vibrato != j.end()) {
      const std::string at = where + ".vibrato";
      if (in.Object(*vibrato, at, {"rate", "cents"})) {
        voice.vibratoRate = in.Number(*vibrato, "rate", 5, 0, 30, at);
        voice.vibratoCents = in.Number(*vibrato, "cents", 10, 0, 200, at);
      }
    }
    if (auto filter = j.find("filter"); filter != j.end()) {
      const std::string at = where + ".filter";
      if (in.Object(*filter, at, {"type", "cutoff", "q"})) {
        RecipeFilter f;
        const std::string type = in.Text(*filter, "type", at);
        if (type == "lowpass") {
          f.type = Biquad::Type::LowPass;
        } else if (type == "highpass") {
          f.type = Biquad::Type::HighPass;
        } else if (type == "bandpass") {
          f.type = Biquad::Type::BandPass;
        } else if (in.Ok()) {
          in.Fail(at + ".type", "must be lowpass, highpass or bandpass");
        }
        f.cutoff = in.Number(*filter, "cutoff", 1000, 20, 20000, at);
        f.q = in.Number(*filter, "q", 0.707, 0.1, 30, at);
        voice.filter = f;
      }
    }
    voice.gain = in.Number(j, "gain", 1, 0, 4, where);
    voice.pan = in.Number(j, "pan", 0, -1, 1, where);
    voice.send = in.Number(j, "send", 0, 0, 1, where);
    // Notes without a pitch, the x and X of a track and a scatter without pitches all sound at
    // this one.
    if (auto pitch = j.find("pitch"); pitch != j.end()) voice.pitch = in.Pitch(*pitch, 440, where + ".pitch");
    // The voice is added even when one of its members failed; Parse then returns the error and the
    // recipe is dropped.
    recipe.voices.push_back(std::move(voice));
  }

  Waveform ReadWave(const Json& j, const std::string& where) {
    const std::string name = in.Text(j, "wave", where);
    if (auto wave = WaveformFromName(name)) return *wave;
    // When the text itself was missing, Text has already reported it.
    if (in.Ok()) in.Fail(where + ".wave", Quoted(name) + " is not sine, square, triangle, saw or noise");
    return Waveform::Sine;
  }

  RecipeLayer ReadLayer(const Json& j, const std::string& where) {
    RecipeLayer layer;
    if (!in.Object(j, where, {"wave", "ratio", "cents", "gain", "decay", "duty"})) return layer;
    layer.wave = j.contains("wave") ? ReadWave(j, where) : Waveform::Sine;
    layer.ratio = in.Number(j, "ratio", 1, 0.01, 32, where);
    layer.cents = in.Number(j, "cents", 0, -1200, 1200, where);
    layer.gain = in.Number(j, "gain", 1, 0, 4, where);
    layer.decay = in.Number(j, "decay", 0, 0, 60, where);
    layer.duty = in.Number(j, "duty", 0.5, 0.05, 0.95, where);
    return layer;
  }

  // Finds a voice by name and returns its index, which stays valid because the voices are complete
  // before the first note is read.
  std::optional<size_t> Voice(const Json& j, const std::string& where) {
    const std::string name = in.Text(j, "voice", where);
    for (size_t i = 0; i < recipe.voices.size(); ++i) {
      if (recipe.voices[i].name == name) return i;
    }
    if (in.Ok()) in.Fail(where + ".voice", "no voice " + Quoted(name));
    return std::nullopt;
  }

  void AddNote(size_t voice, double start, double length, double frequency, double velocity, const std::string& where) {
    // A start exactly at the end is rejected, and the tolerance does the same for one that
    // rounding put just before it: with a duration of 2, a start of 1.9999999999 fails. Only the
    // start is checked, so a note may last beyond the end.
    if (start >= recipe.duration - 1e-9) {
      in.Fail(where, "starts at " + Format(start) + " s, after the sound's end");
      return;
    }
    recipe.notes.push_back(RecipeNote{voice, start, length, frequency, velocity});
  }

  void ReadNote(const Json& j, const std::string& where) {
    if (!in.Object(j, where, {"voice", "at", "length", "pitch", "velocity"})) return;
    const auto voice = Voice(j, where);
    if (!voice) return;
    // At tempo 120 an "at" of 3 means 1.5 s.
    const double at = in.Number(j, "at", 0, 0, 100000, where) * unit;
    const double length = in.Number(j, "length", 0.1, 0.0001, 100000, where) * unit;
    double frequency = recipe.voices[*voice].pitch;
    if (auto pitch = j.find("pitch"); pitch != j.end()) frequency = in.Pitch(*pitch, frequency, where + ".pitch");
    const double velocity = in.Number(j, "velocity", 1, 0, 1, where);
    // `frequency` and `velocity` may be mere fallbacks after a failure, so the note is added only
    // when everything was read.
    if (in.Ok()) AddNote(*voice, at, length, frequency, velocity, where);
  }

  // Expands a pattern of tokens, one per step, into notes. "." is a rest, "-" holds what sounds,
  // "x" plays the voice's pitch, "X" does so at full velocity, and anything else is a note or a
  // chord joined with "+". With a step of 0.5 s and a gate of 1, "C4 - . x" gives C4 at 0 s for 1
  // s and the voice's pitch at 1.5 s for 0.5 s.
  void ReadTrack(const Json& j, const std::string& where) {
    if (!in.Object(j, where, {"voice", "step", "at", "repeat", "velocity", "gate", "pattern"})) return;
    const auto voice = Voice(j, where);
    if (!voice) return;
    const double step = in.Number(j, "step", 0.5, 0.001, 1000, where) * unit;
    const double at = in.Number(j, "at", 0, 0, 100000, where) * unit;
    const int repeat = static_cast<int>(in.Number(j, "repeat", 1, 1, 1000, where));
    const double velocity = in.Number(j, "velocity", 1, 0, 1, where);
    const double gate = in.Number(j, "gate", 1, 0.05, 1, where);
    std::vector<std::string> tokens;
    auto pattern = j.find("pattern");
    auto addTokens = [&tokens](const std::string& text) {
      std::istringstream words(text);
      // Splitting on white space lets a pattern be lined up with extra spaces.
      for (std::string word; words >> word;) tokens.push_back(word);
    };
    if (pattern == j.end()) {
      in.Fail(where, "needs a pattern");
    } else if (pattern->is_string()) {
      addTokens(pattern->get<std::string>());
    } else if (pattern->is_array()) {
      // The texts of a list join into one row of tokens, so a "-" at the start of a bar holds a
      // note from the bar before.
      for (const Json& bar : *pattern) {
        if (!bar.is_string()) {
          in.Fail(where + ".pattern", "must be texts");
          break;
        }
        addTokens(bar.get<std::string>());
      }
    } else {
      in.Fail(where + ".pattern", "must be a text or a list of texts");
    }
    if (!in.Ok()) return;

    struct Sounding {
      double frequency;
      double velocity;
    };
    const double voicePitch = recipe.voices[*voice].pitch;
    // The length of one pass through the pattern; repeat r starts r times this later.
    const double span = static_cast<double>(tokens.size()) * step;
    for (int r = 0; r < repeat && in.Ok(); ++r) {
      // Empty at the start of each repeat, so a leading "-" does not hold a note over from the
      // previous pass.
      std::vector<Sounding> sounding;
      size_t startStep = 0;
      size_t steps = 0;
      // Adds the notes that were sounding, now that their length is known. The gate shortens only
      // the last step: 3 steps of 0.25 s with a gate of 0.5 last (3 - 0.5) * 0.25 = 0.625 s.
      auto flush = [&] {
        for (const Sounding& s : sounding) {
          AddNote(*voice, at + r * span + startStep * step, (steps - (1.0 - gate)) * step, s.frequency, s.velocity,
                  where);
        }
        sounding.clear();
      };
      for (size_t k = 0; k < tokens.size() && in.Ok(); ++k) {
        const std::string& token = tokens[k];
        if (token == "-") {
          // After a rest nothing sounds, and "-" merely prolongs the rest.
          if (!sounding.empty()) ++steps;
          continue;
        }
        // This must run before startStep and steps are overwritten, as they still describe the
        // previous notes.
        flush();
        if (token == ".") continue;
        startStep = k;
        steps = 1;
        if (token == "x" || token == "X") {
          sounding.push_back({voicePitch, token == "X" ? 1.0 : velocity});
          continue;
        }
        // The inclusive bound makes a trailing "+" an error: "C4+" leaves an empty last part,
        // which is not a note. The notes of a chord share startStep and steps, so they start and
        // end together.
        for (size_t begin = 0; begin <= token.size();) {
          const size_t end = std::min(token.find('+', begin), token.size());
          auto hz = SoundRecipe::NoteFrequency(std::string_view(token).substr(begin, end - begin));
          if (!hz) {
            in.Fail(where + ".pattern", Quoted(token) + " is not a note, a chord, x, X, - or .");
            break;
          }
          sounding.push_back({*hz, velocity});
          begin = end + 1;
        }
      }
      // The last notes have no following token to end them.
      flush();
    }
  }

  void ReadScatter(const Json& j, const std::string& where) {
    if (!in.Object(j, where, {"voice", "count", "from", "to", "length", "pitches", "velocity"})) return;
    const auto voice = Voice(j, where);
    if (!voice) return;
    const int count = static_cast<int>(in.Number(j, "count", 10, 1, 1000, where));
    const double from = in.Number(j, "from", 0, 0, 100000, where) * unit;
    // The duration is already in seconds, so the fallback is divided by `unit` to undo the
    // multiplication; by default the scatter runs to the sound's end.
    const double to = in.Number(j, "to", recipe.duration / unit, 0, 100000, where) * unit;
    const double length = in.Number(j, "length", 0.05, 0.0001, 100000, where) * unit;
    if (to < from) in.Fail(where, "ends before it starts");
    std::vector<double> pitches;
    if (auto list = j.find("pitches"); list != j.end()) {
      if (!list->is_array() || list->empty()) in.Fail(where + ".pitches", "must be a list of pitches");
      for (size_t i = 0; in.Ok() && i < list->size(); ++i) {
        pitches.push_back(in.Pitch((*list)[i], 440, where + ".pitches[" + std::to_string(i) + "]"));
      }
    } else {
      pitches.push_back(recipe.voices[*voice].pitch);
    }
    double lowVelocity = 1;
    double highVelocity = 1;
    if (auto v = j.find("velocity"); v != j.end()) {
      if (v->is_number()) {
        lowVelocity = highVelocity = in.Number(j, "velocity", 1, 0, 1, where);
      } else if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
        // Reader::Number looks members up by name, so the two list elements are read and
        // range-checked by hand.
        lowVelocity = (*v)[0].get<double>();
        highVelocity = (*v)[1].get<double>();
        if (!(lowVelocity >= 0 && lowVelocity <= highVelocity && highVelocity <= 1)) {
          in.Fail(where + ".velocity", "must be [low, high] within 0..1");
        }
      } else {
        in.Fail(where + ".velocity", "must be a number or [low, high]");
      }
    }
    if (!in.Ok()) return;
    // Mixing in the note count gives scatters of one recipe different streams: seed 1 after 20
    // notes starts from 7939. It also means that adding a note or a track note changes where the
    // later scattered notes fall.
    Scatter draw(uint64_t{recipe.seed} * 7919u + recipe.notes.size());
    for (int i = 0; i < count && in.Ok(); ++i) {
      // Each note takes three draws in the order start, pitch, velocity, even if there is just one
      // pitch or velocity. Skipping or reordering a draw would change every note after it.
      const double start = from + draw.Next() * (to - from);
      // With 4 pitches a draw of 0.9 gives 3.6 and picks index 3; the minimum keeps the index
      // valid should the product round up to 4.
      const size_t pick = std::min(pitches.size() - 1, static_cast<size_t>(draw.Next() * pitches.size()));
      const double velocity = lowVelocity + draw.Next() * (highVelocity - lowVelocity);
      AddNote(*voice, start, length, pitches[pick], velocity, where);
    }
  }

  void ReadEffect(const Json& j, const std::string& where) {
    if (!in.Object(j, where, {"type", "delay", "delayBeats", "feedback", "damp", "room", "mix"})) return;
    RecipeEffect effect;
    const std::string type = in.Text(j, "type", where);
    if (type == "echo") {
      effect.kind = RecipeEffect::Kind::Echo;
      // Only `delayBeats` follows the tempo: 0.75 beats at tempo 120 are 0.375 s. A plain `delay`
      // is in seconds even when the recipe has a tempo.
      if (j.contains("delayBeats")) {
        if (tempo <= 0) in.Fail(where + ".delayBeats", "needs the recipe's tempo");
        if (j.contains("delay")) in.Fail(where, "has both delay and delayBeats");
        effect.delay = in.Number(j, "delayBeats", 1, 0.01, 16, where) * unit;
      } else {
        effect.delay = in.Number(j, "delay", 0.3, 0.001, 4, where);
      }
      effect.feedback = in.Number(j, "feedback", 0.3, 0, 0.95, where);
      effect.damp = in.Number(j, "damp", 0.3, 0, 0.99, where);
    } else if (type == "reverb") {
      effect.kind = RecipeEffect::Kind::Reverb;
      effect.room = in.Number(j, "room", 0.5, 0, 1, where);
      effect.damp = in.Number(j, "damp", 0.5, 0, 1, where);
    } else if (in.Ok()) {
      in.Fail(where + ".type", "must be echo or reverb");
    }
    effect.mix = in.Number(j, "mix", 0.3, 0, 4, where);
    // Effects keep the order of the list.
    if (in.Ok()) recipe.effects.push_back(effect);
  }

  Reader in;
  SoundRecipe recipe;
  double tempo = 0;
  double unit = 1;
};

}  // namespace

Result<SoundRecipe> SoundRecipe::Parse(std::string_view json) {
  // The last argument turns exceptions off, so broken text gives a discarded value that the next
  // line can test.
  const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded()) return MakeError("recipe: not valid JSON");
  return RecipeParser().Parse(root);
}

// Reads a capital letter A to G, an optional "#" or "b", and an octave from -1 to 9; anything else
// gives nullopt.
std::optional<double> SoundRecipe::NoteFrequency(std::string_view name) {
  // Semitones above C. The table starts at A because it is indexed by the letter's distance from
  // 'A'.
  static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = SEMITONES[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    // This may go below 0: "Cb4" becomes 60 - 1 = 59, the same key as "B3".
    --semitone;
    ++i;
  }
  bool negative = false;
  if (i < name.size() && name[i] == '-') {
    negative = true;
    ++i;
  }
  // Exactly one digit must be left, so "C10" fails. For "C#" the length test fails first, and
  // name[i] is not read past the end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
  const int octave = negative ? -(name[i] - '0') : name[i] - '0';
  if (octave < -1) return std::nullopt;
  const int midi = 12 * (octave + 1) + semitone;
  // A4 is 12 * 5 + 9 = 69 and gives 440 Hz; C4 is 60 and gives about 261.6 Hz.
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace glorvin
