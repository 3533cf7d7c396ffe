/*
 * Turns a path into coverage by sweeping the box from top to bottom. Start makes box-relative
 * edges sorted by their top; each NextRow call activates the edges reaching a row, spreads their
 * signed heights over row_, and sums that into coverage and runs. Start has to come before
 * NextRow, and row_ has to be all zero between rows, which the summing sees to.
 */
#include "art/CoverageRasterizer.h"

#include <algorithm>
#include <cmath>

namespace glorvin {

namespace {

// Edges arrive already folded into the columns [0, maxX]. The cells touched are reported
// through [lo, hi]: beyond them a closed path adds nothing.
inline float ClampX(float x, float maxX) { return x > 0 ? (x < maxX ? x : maxX) : 0; }  // NaN -> 0

// Spreads d, the signed height of an edge piece within one row, so that the running sum grows to d
// across the columns between x and xnext. An edge at maxX also writes to cell maxX + 1, so the row
// needs two cells more than the box has columns.
inline void AccumulateSpan(float* row, float maxX, float x, float xnext, float d, int& lo, int& hi) {
  x = ClampX(x, maxX);
  xnext = ClampX(xnext, maxX);
  const float x0 = std::min(x, xnext), x1 = std::max(x, xnext);
  const float x0floor = std::floor(x0);
  const int x0i = static_cast<int>(x0floor);
  const float x1ceil = std::ceil(x1);
  const int x1i = static_cast<int>(x1ceil);
  lo = std::min(lo, x0i);
  hi = std::max(hi, std::max(x1i, x0i + 1));
  // Both ends share a column, so their mean position decides the split: from 2.25 to 2.75 with d =
  // 1, cells 2 and 3 get 0.5 each.
  if (x1i <= x0i + 1) {
    const float xmf = 0.5f * (x + xnext) - x0floor;
    row[x0i] += d - d * xmf;
    row[x0i + 1] += d * xmf;
    return;
  }
  // The slope crosses several columns. From 0.5 to 2.5 with d = 1, cells 0 to 3 get 0.0625,
  // 0.4375, 0.4375 and 0.0625, which add up to d.
  const float s = 1.f / (x1 - x0);
  const float x0f = x0 - x0floor;
  const float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
  const float x1f = x1 - x1ceil + 1;
  const float am = 0.5f * s * x1f * x1f;
  row[x0i] += d * a0;
  if (x1i == x0i + 2) {
    row[x0i + 1] += d * (1 - a0 - am);
  } else {
    const float a1 = s * (1.5f - x0f);
    row[x0i + 1] += d * (a1 - a0);
    const float ds = d * s;
    for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += ds;
    const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
    row[x1i - 1] += d * (1 - a2 - am);
  }
  row[x1i] += d * am;
}

}  // namespace

void CoverageRasterizer::Start(const Path& device, const PixelBox& box) {
  box_ = box;
  const int w = box.W(), h = box.H();
  const float W = static_cast<float>(w);
  const Vec2 origin{static_cast<float>(box.x0), static_cast<float>(box.y0)};
  // Parts of an edge left or right of the box are folded onto its border: that keeps the
  // winding of every pixel inside.
  edges_.clear();
  auto add = [&](Vec2 a, Vec2 b) {
    if (a.y == b.y || !std::isfinite(a.y) || !std::isfinite(b.y)) return;
    const float dir = a.y < b.y ? 1.f : -1.f;
    if (a.y > b.y) std::swap(a, b);
    if (b.y <= 0 || a.y >= static_cast<float>(h)) return;
    edges_.push_back(Edge{a.x, a.y, b.x, b.y, (b.x - a.x) / (b.y - a.y), dir});
  };
  for (const auto& c : device.contours) {
    const size_t n = c.points.size();
    if (n < 2) continue;
    for (size_t i = 0; i < n; ++i) {
      const Vec2 p0 = c.points[i] - origin, p1 = c.points[(i + 1) % n] - origin;
      float ts[4] = {0, 1, 1, 1};
      int k = 1;
      const float dx = p1.x - p0.x;
      if (dx != 0) {
        // The edge is cut at the borders before x is clamped, as clamping its end points alone
        // would change the slope inside the box. From x = -10 to 10, the left half becomes a
        // vertical edge at 0 and the rest keeps its course.
        for (float edge : {0.f, W}) {
          const float t = (edge - p0.x) / dx;
          if (t > 0 && t < 1) ts[k++] = t;
        }
      }
      if (k == 3 && ts[1] > ts[2]) std::swap(ts[1], ts[2]);
      ts[k++] = 1;
      for (int j = 0; j + 1 < k; ++j) {
        Vec2 a = p0 + (p1 - p0) * ts[j], b = p0 + (p1 - p0) * ts[j + 1];
        a.x = std::clamp(a.x, 0.f, W);
        b.x = std::clamp(b.x, 0.f, W);
        add(a, b);
      }
    }
  }
  std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  row_.assign(static_cast<size_t>(w) + 2, 0.f);
  cover_.resize(static_cast<size_t>(w));
  active_.clear();
  next_ = 0;
  y_ = 0;
}

bool CoverageRasterizer::NextRow() {
  const int w = box_.W(), h = box_.H();
  const float W = static_cast<float>(w);
  while (y_ < h) {
    const int y = y_++;
    const float top = static_cast<float>(y), bottom = top + 1;
    while (next_ < edges_.size() && edges_[next_].y0 < bottom) active_.push_back(&edges_[next_++]);
    if (active_.empty()) {
      if (next_ >= edges_.size()) break;
      continue;  // nothing covers this row
    }
    size_t keep = 0;
    touched_.clear();
    for (const Edge* e : active_) {
      const float ya = std::max(top, e->y0), yb = std::min(bottom, e->y1);
      if (yb > ya) {
        int lo = w + 2, hi = -1;
        AccumulateSpan(row_.data(), W, e->x0 + (ya - e->y0) * e->dxdy, e->x0 + (yb - e->y0) * e->dxdy,
                       (yb - ya) * e->dir, lo, hi);
        touched_.push_back({lo, hi});
      }
      if (e->y1 > bottom) active_[keep++] = e;
    }
    active_.resize(keep);
    if (touched_.empty()) continue;
    std::sort(touched_.begin(), touched_.end());
    float sum = 0;
    float* acc = row_.data();
    float* out = cover_.data();
    runs_.clear();
    int x = touched_.front().first, runStart = -1;
    auto flush = [&](int end) {
      end = std::min(end, w);
      if (runStart >= 0 && end > runStart) runs_.push_back({runStart, end});
      runStart = -1;
    };
    // Overlapping ranges are summed once, as x never moves back. A square from x = 2 to 10 touches
    // [2, 3] and [10, 11]; columns 4 to 9 are filled with the sum left at 3.
    for (const auto& [lo, hi] : touched_) {
      if (lo > x) {
        const float c = std::min(1.f, std::fabs(sum));
        if (c > 1e-6f) {
          if (runStart < 0) runStart = x;
          std::fill(out + std::min(x, w), out + std::min(lo, w), c);
        } else {
          flush(x);
        }
        x = lo;
      }
      if (x <= hi && runStart < 0) runStart = x;
      for (; x <= hi && x < w + 2; ++x) {
        sum += acc[x];
        // Cleared as it is read, ready for the next row; that includes cells w and w + 1, which
        // have no coverage entry.
        acc[x] = 0;
        if (x < w) out[x] = std::min(1.f, std::fabs(sum));
      }
    }
    flush(x);
    if (!runs_.empty()) {
      rowY_ = box_.y0 + y;
      return true;
    }
  }
  y_ = h;
  return false;
}

void CoverageRasterizer::Rasterize(const Path& device, const PixelBox& box, std::vector<float>& mask) {
  const size_t w = static_cast<size_t>(box.W());
  mask.assign(w * box.H(), 0.f);
  ScanRows(device, box, [&](int y, int x0, int x1, const float* cov) {
    std::copy(cov + x0, cov + x1, mask.data() + static_cast<size_t>(y - box.y0) * w + x0);
  });
}

}  // namespace glorvin
