#pragma once
// Renders a SoundRecipe to sound. Each note is rendered on its own (layers summed, filtered,
// shaped by the envelope), panned into the mix and into the effects' send; the effects' output
// is mixed back; the whole is scaled so its loudest sample reaches the recipe's peak.
//
// A loop is rendered as a circle: what rings past the end (a note's release, an echo, the
// reverb's tail) lands at the start, so the last sample flows into the first without a seam.
// A sound that does not loop fades out over its last milliseconds so it always ends at zero.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/SoundRecipe.h"
#include "audio/StereoBuffer.h"
#include "platform/Audio.h"

namespace glorvin {

class Synthesizer {
 public:
  static StereoBuffer Render(const SoundRecipe& recipe);
  // The same as 16-bit stereo PCM, named after `path`.
  static ClipPtr RenderClip(const SoundRecipe& recipe, std::string path);
  // One note of one voice before panning, as long as its envelope lasts.
  static std::vector<float> RenderNote(const RecipeVoice& voice, double frequency, double length, int32_t sampleRate,
                                       uint32_t seed);

  static constexpr double END_FADE_SECONDS = 0.01;
  // Long enough for every echo and reverb of the recipes to fall below hearing (-60 dB).
  static constexpr double LOOP_TAIL_SECONDS = 5.0;
};

}  // namespace glorvin
