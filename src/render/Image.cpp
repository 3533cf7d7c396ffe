#include "render/Image.h"

namespace glorvin {

Image Desaturate(Image& image) {
  image.EnsurePixels();
  Image out;
  out.width = image.width;
  out.height = image.height;
  out.rgba = image.rgba;
  for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    uint8_t* p = out.rgba.data() + i;
    const int luma = (p[0] * 77 + p[1] * 150 + p[2] * 29 + 128) >> 8;
    p[0] = p[1] = p[2] = static_cast<uint8_t>(luma);
  }
  out.version = image.version + 1;
  return out;
}

}  // namespace glorvin
