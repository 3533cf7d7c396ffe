#pragma once
// An RGBA image in memory (8 bits per channel, straight alpha, rows top to bottom). Art made by
// the project, loaded files and dynamic textures all arrive at the renderer in this form.
// `version` changes whenever the pixels change, so a renderer knows when to upload again.

#include <cstdint>
#include <memory>
#include <vector>

namespace glorvin {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
  uint64_t version = 1;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  uint8_t* Pixel(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* Pixel(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  void Touch() { ++version; }
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace glorvin
