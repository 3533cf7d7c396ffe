#pragma once
// A one-channel 8-bit raster: the scratch cover's reveal mask and the brushes stamped into it.
// Pixel (x, y) covers [x, x + 1) x [y, y + 1); row 0 is the top row. Reads outside the raster give 0
// and writes outside it are dropped, so a stamp or a touch near an edge is simply clipped.

#include <cstdint>
#include <vector>

namespace glorvin {

class RasterMask {
 public:
  struct Sample {
    int visited = 0;
    int nonZero = 0;
  };

  RasterMask() = default;
  // A negative size counts as 0.
  RasterMask(int width, int height, uint8_t value = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  void Clear(uint8_t value = 0);
  uint8_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint8_t value);
  const std::vector<uint8_t>& Data() const { return pixels_; }

  // Draws `brush` scaled (nearest sample) to sizePx x sizePx, centred on (centerX, centerY), each
  // pixel becoming max(existing, brush * strength). A pixel is covered when its centre lies in the
  // stamp's square. strength is clamped to 0..1.
  void Stamp(const RasterMask& brush, float centerX, float centerY, float sizePx, float strength = 1.0f);

  // Visits x = 0, step, 2 step, ... < width on rows y = 0, step, ... < height; step < 1 counts as 1.
  Sample CountSample(int step) const;

  // A hash of the size and every pixel, worked out again only after a change: a frame compares
  // masks by it, and most frames change none.
  uint64_t ContentHash() const;

  // A copy to read from while this one goes on changing.
  RasterMask Snapshot() const { return *this; }

  // A round brush of size x size: full inside `hardness` of the radius, falling smoothly to 0 at
  // the rim.
  static RasterMask SoftRoundBrush(int size, float hardness = 0.5f);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  mutable bool hashed_ = false;
  mutable uint64_t hash_ = 0;
};

}  // namespace glorvin
