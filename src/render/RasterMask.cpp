#include "render/RasterMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace glorvin {

namespace {

// Clamped before converting: a stamp thrown far off the raster must not overflow an int.
int ClampToInt(double v, int lo, int hi) {
  if (!(v > lo)) return lo;  // also NaN
  if (v > hi) return hi;
  return static_cast<int>(v);
}

}  // namespace

RasterMask::RasterMask(int width, int height, uint8_t value)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), value) {}

void RasterMask::Clear(uint8_t value) {
  std::fill(pixels_.begin(), pixels_.end(), value);
  hashed_ = false;
}

uint8_t RasterMask::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void RasterMask::SetPixel(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = value;
  hashed_ = false;
}

void RasterMask::Stamp(const RasterMask& brush, float centerX, float centerY, float sizePx, float strength) {
  if (Empty() || brush.Empty() || !(sizePx > 0) || !(strength > 0)) return;
  const int scale = static_cast<int>(std::lround(std::min(strength, 1.0f) * 256.0f));
  if (scale == 0) return;
  const double size = sizePx;
  const double left = static_cast<double>(centerX) - size / 2;
  const double top = static_cast<double>(centerY) - size / 2;
  // Pixels whose centre x + 0.5 lies in [left, left + size).
  const int x0 = ClampToInt(std::ceil(left - 0.5), 0, width_);
  const int x1 = ClampToInt(std::ceil(left + size - 0.5), 0, width_);
  const int y0 = ClampToInt(std::ceil(top - 0.5), 0, height_);
  const int y1 = ClampToInt(std::ceil(top + size - 0.5), 0, height_);
  if (x0 >= x1 || y0 >= y1) return;
  hashed_ = false;

  const double toBrushX = brush.width_ / size;
  const double toBrushY = brush.height_ / size;
  // The brush column of each covered column, worked out once per stamp.
  std::vector<int> columns(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    columns[x - x0] = std::clamp(static_cast<int>((x + 0.5 - left) * toBrushX), 0, brush.width_ - 1);
  }
  for (int y = y0; y < y1; ++y) {
    const int by = std::clamp(static_cast<int>((y + 0.5 - top) * toBrushY), 0, brush.height_ - 1);
    const uint8_t* src = brush.pixels_.data() + static_cast<size_t>(by) * brush.width_;
    uint8_t* dst = pixels_.data() + static_cast<size_t>(y) * width_;
    for (int x = x0; x < x1; ++x) {
      const int v = (src[columns[x - x0]] * scale + 128) >> 8;
      if (v > dst[x]) dst[x] = static_cast<uint8_t>(v);
    }
  }
}

uint64_t RasterMask::ContentHash() const {
  if (hashed_) return hash_;
  uint64_t h = 1469598103934665603ull ^ (static_cast<uint64_t>(width_) << 32 | static_cast<uint32_t>(height_));
  const size_t words = pixels_.size() / 8;
  for (size_t i = 0; i < words; ++i) {
    uint64_t w;
    std::memcpy(&w, pixels_.data() + i * 8, 8);
    h = (h ^ w) * 1099511628211ull;
    h ^= h >> 29;
  }
  for (size_t i = words * 8; i < pixels_.size(); ++i) h = (h ^ pixels_[i]) * 1099511628211ull;
  hash_ = h;
  hashed_ = true;
  return h;
}

RasterMask::Sample RasterMask::CountSample(int step) const {
  if (step < 1) step = 1;
  Sample sample;
  for (int y = 0; y < height_; y += step) {
    const uint8_t* row = pixels_.data() + static_cast<size_t>(y) * width_;
    for (int x = 0; x < width_; x += step) {
      ++sample.visited;
      if (row[x] != 0) ++sample.nonZero;
    }
  }
  return sample;
}

RasterMask RasterMask::SoftRoundBrush(int size, float hardness) {
  RasterMask brush(size, size);
  if (brush.Empty()) return brush;
  const double radius = size / 2.0;
  const double inner = radius * std::clamp(static_cast<double>(hardness), 0.0, 1.0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x + 0.5 - radius, y + 0.5 - radius);
      double v;
      if (d <= inner) {
        v = 1;
      } else if (d >= radius) {
        v = 0;
      } else {
        const double u = 1 - (d - inner) / (radius - inner);
        v = u * u * (3 - 2 * u);  // smoothstep
      }
      brush.SetPixel(x, y, static_cast<uint8_t>(std::lround(v * 255)));
    }
  }
  return brush;
}

}  // namespace glorvin
