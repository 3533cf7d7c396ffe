#include "platform/WavFile.h"

#include <cstdint>

namespace glorvin {

namespace {

void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::string WavFile::Encode(const AudioClip& clip) {
  const auto channels = static_cast<uint16_t>(clip.Channels());
  const auto rate = static_cast<uint32_t>(clip.SampleRate());
  const auto dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
  std::string out;
  out.reserve(HEADER_BYTES + dataBytes);
  out += "RIFF";
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (int16_t s : clip.Samples()) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace glorvin
