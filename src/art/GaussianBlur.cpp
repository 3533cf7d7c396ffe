#include "art/GaussianBlur.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace glorvin::painter_detail {

namespace {

std::array<int, 3> BoxSizesForGauss(float sigma) {
  const float n = 3;
  const float wIdeal = std::sqrt(12 * sigma * sigma / n + 1);
  int wl = static_cast<int>(std::floor(wIdeal));
  if (wl % 2 == 0) --wl;
  const int wu = wl + 2;
  const float mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4.f * wl - 4);
  const int m = static_cast<int>(std::round(mIdeal));
  std::array<int, 3> sizes{};
  for (int i = 0; i < 3; ++i) sizes[i] = i < m ? wl : wu;
  return sizes;
}

// Eight rows are blurred side by side: their running sums are independent chains of additions,
// so the processor overlaps them instead of waiting on one row's chain. Each sum still takes its
// values in the same order as a row on its own, so the result is the same to the bit.
constexpr int LANES = 8;

template <int ROWS>
void BoxBlurRows(const float* const* src, float* const* dst, int w, int r, float k) {
  float sum[ROWS] = {};
  for (int x = 0; x < std::min(r, w); ++x) {
    for (int j = 0; j < ROWS; ++j) sum[j] += src[j][x];
  }
  const int addEnd = std::max(0, w - r);  // x + r < w
  const int subStart = std::min(r, w);    // x - r >= 0
  int x = 0;
  for (; x < std::min(addEnd, subStart); ++x) {
    for (int j = 0; j < ROWS; ++j) {
      sum[j] += src[j][x + r];
      dst[j][x] = sum[j] * k;
    }
  }
  for (; x < addEnd; ++x) {
    for (int j = 0; j < ROWS; ++j) {
      sum[j] += src[j][x + r];
      dst[j][x] = sum[j] * k;
      sum[j] -= src[j][x - r];
    }
  }
  for (; x < subStart; ++x) {
    for (int j = 0; j < ROWS; ++j) dst[j][x] = sum[j] * k;
  }
  for (; x < w; ++x) {
    for (int j = 0; j < ROWS; ++j) {
      dst[j][x] = sum[j] * k;
      sum[j] -= src[j][x - r];
    }
  }
}

void BoxBlurH(const float* src, float* dst, int w, int h, int r) {
  const float k = 1.f / static_cast<float>(2 * r + 1);
  int y = 0;
  for (; y < h; y += LANES) {
    const int rows = std::min(LANES, h - y);
    const float* s = src + static_cast<size_t>(y) * w;
    float* d = dst + static_cast<size_t>(y) * w;
    const size_t n = static_cast<size_t>(rows) * w;
    // Rows of zeros blur to zeros: the margins above and below a shadow's shape.
    if (std::all_of(s, s + n, [](float v) { return v == 0.f; })) {
      std::fill(d, d + n, 0.f);
      continue;
    }
    const float* in[LANES];
    float* out[LANES];
    for (int j = 0; j < rows; ++j) {
      in[j] = s + static_cast<size_t>(j) * w;
      out[j] = d + static_cast<size_t>(j) * w;
    }
    if (rows == LANES) {
      BoxBlurRows<LANES>(in, out, w, r, k);
    } else {
      for (int j = 0; j < rows; ++j) BoxBlurRows<1>(in + j, out + j, w, r, k);
    }
  }
}

void BoxBlurV(const float* __restrict src, float* __restrict dst, int w, int h, int r, std::vector<float>& sums) {
  const float k = 1.f / static_cast<float>(2 * r + 1);
  sums.assign(static_cast<size_t>(w), 0.f);
  float* __restrict sum = sums.data();
  for (int y = 0; y < std::min(r, h); ++y) {
    const float* s = src + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) sum[x] += s[x];
  }
  for (int y = 0; y < h; ++y) {
    const float* __restrict add = y + r < h ? src + static_cast<size_t>(y + r) * w : nullptr;
    const float* __restrict sub = y - r >= 0 ? src + static_cast<size_t>(y - r) * w : nullptr;
    float* __restrict d = dst + static_cast<size_t>(y) * w;
    if (add && sub) {
      for (int x = 0; x < w; ++x) {
        sum[x] += add[x];
        d[x] = sum[x] * k;
        sum[x] -= sub[x];
      }
    } else if (add) {
      for (int x = 0; x < w; ++x) {
        sum[x] += add[x];
        d[x] = sum[x] * k;
      }
    } else if (sub) {
      for (int x = 0; x < w; ++x) {
        d[x] = sum[x] * k;
        sum[x] -= sub[x];
      }
    } else {
      for (int x = 0; x < w; ++x) d[x] = sum[x] * k;
    }
  }
}

}  // namespace

// Three box passes approximate a Gaussian.
void GaussianBlur(std::vector<float>& mask, int w, int h, float sigma, std::vector<float>& tmp,
                  std::vector<float>& scratch) {
  if (sigma < 0.3f || w <= 0 || h <= 0) return;
  tmp.resize(mask.size());
  for (int size : BoxSizesForGauss(sigma)) {
    const int r = (size - 1) / 2;
    if (r <= 0) continue;
    BoxBlurH(mask.data(), tmp.data(), w, h, r);
    BoxBlurV(tmp.data(), mask.data(), w, h, r, scratch);
  }
}

}  // namespace glorvin::painter_detail
