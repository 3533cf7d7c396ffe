#pragma once
// An RGBA image in memory (8 bits per channel, straight alpha, rows top to bottom). Art made by
// the project, loaded files and dynamic textures all arrive at the renderer in this form.
// `version` changes whenever the pixels change, so a renderer knows when to upload again.
//
// An image whose owner can make its pixels again (a sprite painted from its recipe) carries
// `remake`. Its pixels are then a cache: a renderer that holds a texture of them lets them go
// (Release), and code that reads the pixels of such an image calls EnsurePixels first. The size
// and the version stay, so a released image is still the same image to everyone. Both change
// the pixels, so both need the image itself, not a read-only view of it: whoever holds only a
// const image may read it, never empty or refill it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace glorvin {

struct Image {
  int width = 0;
  int height = 0;
  // width * height * 4; empty while released.
  std::vector<uint8_t> rgba;
  uint64_t version = 1;
  // Fills `rgba` (width * height * 4) with the very pixels the image had; false when it can't.
  std::function<bool(std::vector<uint8_t>& rgba)> remake;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  uint8_t* Pixel(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* Pixel(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  void Touch() { ++version; }

  size_t ByteSize() const { return static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) * 4; }
  bool Released() const { return rgba.size() != ByteSize(); }
  // Lets the pixels go when they can be made again; otherwise does nothing.
  void Release() {
    if (remake) std::vector<uint8_t>().swap(rgba);
  }
  // The pixels are there after this: made again when they were released, transparent when that
  // failed (then false).
  bool EnsurePixels() {
    if (!Released()) return true;
    std::vector<uint8_t> made;
    made.reserve(ByteSize());
    if (remake && remake(made) && made.size() == ByteSize()) {
      rgba = std::move(made);
      return true;
    }
    rgba.assign(ByteSize(), 0);
    return false;
  }
};

using ImagePtr = std::shared_ptr<Image>;

// The grey look of disabled buttons: luminance kept, colour removed, alpha unchanged. The copy
// owns its pixels (it carries no remake); the source's pixels are made again first if they were
// released.
Image Desaturate(Image& image);

}  // namespace glorvin
