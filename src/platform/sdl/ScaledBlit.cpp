#include "platform/sdl/ScaledBlit.h"

#include <algorithm>
#include <vector>

#include "platform/sdl/PixelBlend.h"
#include "platform/sdl/TurnedBlit.h"

namespace glorvin {

namespace {

// Where a target pixel samples along one axis: texels first and first + 1 (both inside the
// source span), weighted by 256 - weight and weight.
struct Tap {
  int first = 0;
  int next = 0;
  uint32_t weight = 0;
};

// Pixel centres mapped onto texel centres: target pixel i of `to` samples at
// (i + 0.5) * from / to - 0.5 texels into the span [start, start + from).
Tap TapAt(int i, int start, int from, int to) {
  // In 1/256 texels, exact integer arithmetic, so every caller gets the same taps.
  const int64_t at = ((2 * static_cast<int64_t>(i) + 1) * from * 256 - static_cast<int64_t>(to) * 256) / (2 * to);
  Tap tap;
  if (at <= 0) {
    tap.first = tap.next = start;
    return tap;
  }
  const int whole = static_cast<int>(at >> 8);
  if (whole >= from - 1) {
    tap.first = tap.next = start + from - 1;
    return tap;
  }
  tap.first = start + whole;
  tap.next = tap.first + 1;
  tap.weight = static_cast<uint32_t>(at & 255);
  return tap;
}

// p (256 - w) + q w, per channel, two channels at a time (p itself when w is 0 or q is p).
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {
  const uint32_t iw = 256 - w;
  const uint32_t rb = (((p & 0x00FF00FFu) * iw + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const uint32_t ag = ((p >> 8 & 0x00FF00FFu) * iw + (q >> 8 & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

// As Lerp, but nothing at all between two transparent texels: most of a glow or a burst is
// transparent, and nothing of it is drawn.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t w) { return (p | q) < 0x01000000u ? 0 : Lerp(p, q, w); }

// The picture sampled at the target pixels of one row: source rows stretched across the target's
// columns (each made once, and kept while the next target row reads it too), then mixed between
// the row's two taps. BlitScaled and ScalePixels both sample through it, so they agree exactly.
class RowSampler {
 public:
  RowSampler(const uint32_t* pixels, int stride, const Tap* columns, int count)
      : pixels_(pixels), stride_(stride), columns_(columns), count_(count) {
    for (auto& b : buffers_) b.resize(static_cast<size_t>(count));
    mixed_.resize(static_cast<size_t>(count));
  }

  const uint32_t* Sample(const Tap& row) {
    const uint32_t* upper = Stretched(row.first);
    if (row.weight == 0) return upper;
    const uint32_t* lower = Stretched(row.next);
    const uint32_t w = row.weight;
    for (int i = 0; i < count_; ++i) mixed_[static_cast<size_t>(i)] = Mix(upper[i], lower[i], w);
    return mixed_.data();
  }

 private:
  const uint32_t* Stretched(int source) {
    for (int k = 0; k < 2; ++k) {
      if (rows_[k] == source) return keep(k);
    }
    // The slot not asked for last: a target row asks for its upper row, then its lower one.
    const int k = 1 - last_;
    const uint32_t* in = pixels_ + static_cast<size_t>(source) * stride_;
    uint32_t* out = buffers_[k].data();
    for (int i = 0; i < count_; ++i) {
      const Tap& c = columns_[i];
      out[i] = Mix(in[c.first], in[c.next], c.weight);
    }
    rows_[k] = source;
    return keep(k);
  }
  const uint32_t* keep(int k) {
    last_ = k;
    return buffers_[k].data();
  }

  const uint32_t* pixels_;
  int stride_;
  const Tap* columns_;
  int count_;
  std::vector<uint32_t> buffers_[2];
  int rows_[2] = {-1, -1};
  int last_ = 1;
  std::vector<uint32_t> mixed_;
};

// Blends a row of straight-alpha texels over the surface's row, tinted; opaque untinted runs land
// as they are (their alpha byte is the surface's too).
void BlendRow(uint32_t* out, const uint32_t* in, int count, bool tinted, SDL_Color tint, uint32_t alphaMask) {
  for (int x = 0; x < count;) {
    if (!tinted && in[x] >= 0xFF000000u) {
      int end = x + 1;
      while (end < count && in[end] >= 0xFF000000u) ++end;
      std::copy(in + x, in + end, out + x);
      x = end;
      continue;
    }
    uint32_t p = in[x++];
    if (p < 0x01000000u) continue;
    if (tinted) p = Tint(p, tint);
    if (p < 0x01000000u) continue;
    uint32_t& d = out[x - 1];
    if (p >= 0xFF000000u) {
      d = p | alphaMask;
      continue;
    }
    // Two channels at a time, as SDL blends a picture into a surface; the alpha byte, when the
    // surface has one, as BlendOver blends it.
    const uint32_t a = p >> 24;
    const uint32_t rb = ((d & 0x00FF00FFu) + (((p & 0x00FF00FFu) - (d & 0x00FF00FFu)) * a >> 8)) & 0x00FF00FFu;
    const uint32_t g = ((d & 0x0000FF00u) + (((p & 0x0000FF00u) - (d & 0x0000FF00u)) * a >> 8)) & 0x0000FF00u;
    const uint32_t da = alphaMask ? (a + Div255((d >> 24) * (255 - a))) << 24 : d & 0xFF000000u;
    d = rb | g | da;
  }
}

}  // namespace

void ScalePixels(const uint32_t* pixels, int stride, const SDL_Rect& src, int w, int h, uint32_t* out) {
  if (src.w <= 0 || src.h <= 0 || w <= 0 || h <= 0) return;
  std::vector<Tap> columns(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) columns[static_cast<size_t>(x)] = TapAt(x, src.x, src.w, w);
  RowSampler rows(pixels, stride, columns.data(), w);
  for (int y = 0; y < h; ++y, out += w) std::copy_n(rows.Sample(TapAt(y, src.y, src.h, h)), w, out);
}

bool CanBlitScaled(const SDL_Surface* surface) { return CanBlitTurned(surface); }

void BlitScaled(SDL_Surface* surface, const uint32_t* pixels, int stride, const SDL_Rect& src, const SDL_Rect& dst,
                const SDL_Rect& clip, SDL_Color tint) {
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  const int x0 = std::max({0, clip.x, dst.x}), x1 = std::min({surface->w, clip.x + clip.w, dst.x + dst.w});
  const int y0 = std::max({0, clip.y, dst.y}), y1 = std::min({surface->h, clip.y + clip.h, dst.y + dst.h});
  if (x0 >= x1 || y0 >= y1) return;
  const bool tinted = Tinted(tint);
  const uint32_t alphaMask = surface->format->Amask;
  const auto row = [surface](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       static_cast<size_t>(y) * surface->pitch);
  };
  if (src.w == dst.w && src.h == dst.h) {
    // Unscaled: every tap falls on a texel centre.
    for (int y = y0; y < y1; ++y) {
      const uint32_t* in = pixels + static_cast<size_t>(src.y + y - dst.y) * stride + (src.x - dst.x);
      BlendRow(row(y) + x0, in + x0, x1 - x0, tinted, tint, alphaMask);
    }
    return;
  }
  std::vector<Tap> columns(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) columns[static_cast<size_t>(x - x0)] = TapAt(x - dst.x, src.x, src.w, dst.w);
  RowSampler rows(pixels, stride, columns.data(), x1 - x0);
  for (int y = y0; y < y1; ++y) {
    BlendRow(row(y) + x0, rows.Sample(TapAt(y - dst.y, src.y, src.h, dst.h)), x1 - x0, tinted, tint, alphaMask);
  }
}

}  // namespace glorvin
