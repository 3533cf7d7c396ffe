/*
 * Turns a recipe's notes into samples. Render gets each note as a mono buffer from RenderNote,
 * pans it into the dry mix and adds a share of it to a separate send buffer. Every effect reads
 * that same send buffer and adds its output to the mix, so effects run side by side and not in a
 * chain. Peak scaling has to follow the effects, and the end fade follows the scaling so that the
 * last sample stays at zero. RenderClip converts the finished mix to interleaved 16-bit samples.
 */
#include "audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <variant>

#include "audio/Echo.h"
#include "audio/Reverb.h"

namespace glorvin {

std::vector<float> Synthesizer::RenderNote(const RecipeVoice& voice, double frequency, double length,
                                           int32_t sampleRate, uint32_t seed) {
  const double sr = sampleRate;
  const size_t frames = static_cast<size_t>(std::ceil(voice.envelope.End(length) * sr));
  std::vector<float> out(frames, 0.0f);

  struct Layer {
    Oscillator oscillator;
    double multiplier;
    double amplitude;
    // Multiplied into the amplitude after each sample. A decay of 0.5 s at 44100 Hz reaches 1/e
    // after 22050 samples, and a factor of 1 keeps the layer level.
    double fall;  // per sample
  };
  std::vector<Layer> layers;
  layers.reserve(voice.layers.size());
  for (size_t k = 0; k < voice.layers.size(); ++k) {
    const RecipeLayer& l = voice.layers[k];
    // The layer index goes into the seed so that layers of one note get different seeds; the
    // unsigned arithmetic may wrap harmlessly. 1200 cents double the multiplier.
    layers.push_back(Layer{Oscillator(l.wave, l.duty, seed * 2654435761u + static_cast<uint32_t>(k) * 40503u + 1u),
                           l.ratio * std::pow(2.0, l.cents / 1200.0), l.gain,
                           l.decay > 0 ? std::exp(-1.0 / (l.decay * sr)) : 1.0});
  }
  const double swept = std::exp2(voice.sweepSemitones / 12.0);
  Biquad filter;
  if (voice.filter) filter = Biquad(voice.filter->type, voice.filter->cutoff, voice.filter->q, sr);

  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sr;
    double hz = frequency;
    // The glide is even in semitones, not in hertz: 12 semitones over 0.2 s give a factor of about
    // 1.414 at 0.1 s, then 2 from 0.2 s on. With a sweepTime of 0 the first branch is never taken,
    // so nothing divides by zero.
    if (voice.sweepSemitones != 0)
      hz *= t < voice.sweepTime ? std::exp2(voice.sweepSemitones / 12.0 * t / voice.sweepTime) : swept;
    if (voice.vibratoCents > 0 && voice.vibratoRate > 0) {
      hz *= std::exp2(voice.vibratoCents / 1200.0 * std::sin(2.0 * std::numbers::pi * voice.vibratoRate * t));
    }
    double s = 0;
    for (Layer& layer : layers) {
      s += layer.amplitude * layer.oscillator.Next(hz * layer.multiplier, sr);
      layer.amplitude *= layer.fall;
    }
    // Filtered before the envelope, so the envelope's zero at either end is the note's.
    const float filtered = filter.Process(static_cast<float>(s));
    out[i] = static_cast<float>(filtered * voice.envelope.Level(t, length) * voice.gain);
  }
  return out;
}

StereoBuffer Synthesizer::Render(const SoundRecipe& recipe) {
  const double sr = recipe.sampleRate;
  // At least one frame, because the start index below is taken modulo this count.
  const size_t frames = std::max<size_t>(1, static_cast<size_t>(std::lround(recipe.duration * sr)));
  StereoBuffer mix(frames);
  StereoBuffer send(frames);
  bool anySend = false;

  for (size_t n = 0; n < recipe.notes.size(); ++n) {
    const RecipeNote& note = recipe.notes[n];
    const RecipeVoice& voice = recipe.voices[note.voice];
    const std::vector<float> samples = RenderNote(voice, note.frequency, note.length, recipe.sampleRate,
                                                  recipe.seed * 131u + static_cast<uint32_t>(n));
    // Equal-power panning: a centred voice is as loud as one at either side.
    const double angle = (voice.pan + 1.0) * std::numbers::pi / 4.0;
    // Pan 0 gives about 0.707 on both sides, and pan -1 gives 1 and 0. Velocity is folded in here,
    // so it scales the send as well as the mix.
    const float left = static_cast<float>(std::cos(angle) * note.velocity);
    const float right = static_cast<float>(std::sin(angle) * note.velocity);
    const float share = static_cast<float>(voice.send);
    anySend = anySend || share > 0;
    size_t at = static_cast<size_t>(std::lround(note.start * sr)) % frames;
    for (size_t i = 0; i < samples.size(); ++i, ++at) {
      // Tested before the write, so the index stays in range. In a loop, a note longer than the
      // whole buffer wraps repeatedly and adds to itself.
      if (at == frames) {
        if (!recipe.loop) break;
        at = 0;
      }
      const float s = samples[i];
      mix.left[at] += s * left;
      mix.right[at] += s * right;
      if (share > 0) {
        send.left[at] += s * left * share;
        send.right[at] += s * right * share;
      }
    }
  }

  if (anySend) {
    for (const RecipeEffect& effect : recipe.effects) {
      std::variant<Echo, Reverb> processor =
          effect.kind == RecipeEffect::Kind::Echo
              ? std::variant<Echo, Reverb>(std::in_place_type<Echo>, effect.delay, effect.feedback, effect.damp, sr)
              : std::variant<Echo, Reverb>(std::in_place_type<Reverb>, effect.room, effect.damp, sr);
      const float mixShare = static_cast<float>(effect.mix);
      std::visit(
          [&](auto& p) {
            float wetLeft = 0;
            float wetRight = 0;
            // A loop first runs its own last seconds through the effect, so what rings on from
            // the end is already sounding when the loop starts.
            if (recipe.loop) {
              // Only the processor's inner state matters here; the wet output is overwritten. At
              // 44100 Hz a 2 s loop warms up with all its 88200 frames, a longer one with 220500
              // at most.
              const size_t warm = std::min(frames, static_cast<size_t>(LOOP_TAIL_SECONDS * sr));
              for (size_t i = frames - warm; i < frames; ++i) p.Process(send.left[i], send.right[i], wetLeft, wetRight);
            }
            for (size_t i = 0; i < frames; ++i) {
              p.Process(send.left[i], send.right[i], wetLeft, wetRight);
              mix.left[i] += mixShare * wetLeft;
              mix.right[i] += mixShare * wetRight;
            }
          },
          processor);
    }
  }

  float peak = 0;
  for (size_t i = 0; i < frames; ++i) peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
  // A silent mix is left as it is instead of being divided by zero. Otherwise the gain works both
  // ways: a peak of 0.2 with a target of 0.7 is raised 3.5 times.
  if (peak > 1e-9f) {
    const float gain = static_cast<float>(recipe.peak) / peak;
    for (size_t i = 0; i < frames; ++i) {
      mix.left[i] *= gain;
      mix.right[i] *= gain;
    }
  }
  if (!recipe.loop) {
    const size_t fade = std::min(frames, static_cast<size_t>(std::ceil(END_FADE_SECONDS * sr)));
    // Counts back from the last frame, where k is 0 and the gain exactly 0.
    for (size_t k = 0; k < fade; ++k) {
      const size_t i = frames - 1 - k;
      const float g = static_cast<float>(k) / static_cast<float>(fade);
      mix.left[i] *= g;
      mix.right[i] *= g;
    }
  }
  return mix;
}

ClipPtr Synthesizer::RenderClip(const SoundRecipe& recipe, std::string path) {
  const StereoBuffer mix = Render(recipe);
  std::vector<int16_t> pcm(mix.Frames() * 2);
  // Clamped first, since a value beyond the 16-bit range would not survive the cast. Full scale is
  // symmetric, so -1 becomes -32767.
  auto toPcm = [](float x) { return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); };
  for (size_t i = 0; i < mix.Frames(); ++i) {
    pcm[2 * i] = toPcm(mix.left[i]);
    pcm[2 * i + 1] = toPcm(mix.right[i]);
  }
  return std::make_shared<AudioClip>(std::move(path), recipe.sampleRate, 2, std::move(pcm));
}

}  // namespace glorvin
