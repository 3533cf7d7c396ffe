#pragma once
// RIFF/WAVE encoding of a clip (16-bit PCM), for the SDL mixer to load from memory and for the
// export tool to write out for listening.

#include <string>

#include "platform/Audio.h"

namespace glorvin {

class WavFile {
 public:
  static std::string Encode(const AudioClip& clip);
  static constexpr size_t HEADER_BYTES = 44;
};

}  // namespace glorvin
