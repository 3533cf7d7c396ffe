#include "render/FontMetrics.h"

#include <cstdint>

namespace glorvin {

float FontMetrics::TextWidth(std::string_view text, float pixelSize, bool bold) {
  float ems = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Ideographs are about square; Latin text averages a little over half an em.
    ems += length >= 3 ? 1.0f : 0.55f;
    i += length;
  }
  return ems * pixelSize * (bold ? 1.08f : 1.0f);
}

float FontMetrics::LineHeight(float pixelSize, bool) { return pixelSize * 1.17f; }

}  // namespace glorvin
