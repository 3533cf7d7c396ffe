#include "art/Painter.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glorvin {

namespace {

constexpr float PI = 3.14159265358979f;
// Largest distance, in user units, between a flattened curve and the true curve.
constexpr float FLATTEN_TOLERANCE = 0.12f;
constexpr float DEG = PI / 180.f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

int ArcSegments(float radius, float spanRadians) {
  radius = std::max(radius, 0.01f);
  const float ratio = std::clamp(1.f - FLATTEN_TOLERANCE / radius, -1.f, 1.f);
  const float step = std::max(2.f * std::acos(ratio), 0.02f);
  return std::clamp(static_cast<int>(std::ceil(std::fabs(spanRadians) / step)), 2, 720);
}

void AddArcPoints(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float from, float to, bool includeFirst) {
  const int n = ArcSegments(std::max(rx, ry), to - from);
  // Chords cut inside the curve; pushing the vertices out a little gives the polygon the
  // curve's own area, so a flattened circle is neither small nor thin at its rim.
  const float step = std::fabs(to - from) / static_cast<float>(n);
  const float k = step > 1e-4f ? std::sqrt(step / std::sin(step)) : 1.f;
  rx *= k;
  ry *= k;
  for (int i = includeFirst ? 0 : 1; i <= n; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
}

// One contour of a stroke outline; orientation is fixed by the caller.
void OrientContour(Path::Contour& contour, bool positive) {
  if ((Path::SignedArea(contour) >= 0) != positive) std::reverse(contour.points.begin(), contour.points.end());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Path

Path& Path::MoveTo(Vec2 p) {
  contours.push_back(Contour{{p}, false});
  return *this;
}

namespace {
// After a close, drawing goes on from the start of the closed contour.
void EnsureOpen(std::vector<Path::Contour>& contours) {
  if (!contours.empty() && !contours.back().closed) return;
  const Vec2 start = contours.empty() || contours.back().points.empty() ? Vec2{} : contours.back().points.front();
  contours.push_back(Path::Contour{{start}, false});
}
}  // namespace

Path& Path::LineTo(Vec2 p) {
  EnsureOpen(contours);
  contours.back().points.push_back(p);
  return *this;
}

Path& Path::QuadTo(Vec2 control, Vec2 p) {
  EnsureOpen(contours);
  const Vec2 p0 = contours.back().points.back();
  const float dd = (p0 - control * 2.f + p).Length();
  const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(dd / (4.f * FLATTEN_TOLERANCE)))), 1, 200);
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float u = 1 - t;
    contours.back().points.push_back(p0 * (u * u) + control * (2 * u * t) + p * (t * t));
  }
  return *this;
}

Path& Path::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  EnsureOpen(contours);
  const Vec2 p0 = contours.back().points.back();
  const float dd = std::max((p0 - c1 * 2.f + c2).Length(), (c1 - c2 * 2.f + p).Length());
  const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75f * dd / FLATTEN_TOLERANCE))), 1, 200);
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float u = 1 - t;
    contours.back().points.push_back(p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p * (t * t * t));
  }
  return *this;
}

Path& Path::ArcTo(Vec2 center, float radius, float fromDegrees, float toDegrees) {
  std::vector<Vec2> pts;
  AddArcPoints(pts, center, radius, radius, fromDegrees * DEG, toDegrees * DEG, true);
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i == 0 && (contours.empty() || contours.back().closed)) {
      MoveTo(pts[0]);
    } else {
      LineTo(pts[i]);
    }
  }
  return *this;
}

Path& Path::Close() {
  if (!contours.empty()) contours.back().closed = true;
  return *this;
}

Path& Path::Append(const Path& other) {
  contours.insert(contours.end(), other.contours.begin(), other.contours.end());
  return *this;
}

bool Path::Empty() const {
  for (const auto& c : contours) {
    if (!c.points.empty()) return false;
  }
  return true;
}

RectF Path::Bounds() const {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const auto& c : contours) {
    for (Vec2 p : c.points) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  if (x0 > x1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Path Path::Transformed(const Affine& m) const {
  Path out = *this;
  for (auto& c : out.contours) {
    for (Vec2& p : c.points) p = m.Apply(p);
  }
  return out;
}

Path Path::Reversed() const {
  Path out = *this;
  for (auto& c : out.contours) std::reverse(c.points.begin(), c.points.end());
  return out;
}

float Path::SignedArea(const Contour& contour) {
  const auto& p = contour.points;
  float sum = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) sum += Cross(p[i], p[(i + 1) % n]);
  return sum;
}

Path Path::Rect(float x, float y, float w, float h) {
  Path p;
  p.contours.push_back(Contour{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true});
  return p;
}

Path Path::RoundedRect(float x, float y, float w, float h, float tl, float tr, float br, float bl) {
  const float limit = std::max(0.f, std::min(w, h) * 0.5f);
  tl = std::clamp(tl, 0.f, limit);
  tr = std::clamp(tr, 0.f, limit);
  br = std::clamp(br, 0.f, limit);
  bl = std::clamp(bl, 0.f, limit);
  Contour c;
  auto corner = [&](float cx, float cy, float r, float from) {
    if (r <= 0) {
      c.points.push_back({cx + r * std::cos(from * DEG), cy + r * std::sin(from * DEG)});
      return;
    }
    AddArcPoints(c.points, {cx, cy}, r, r, from * DEG, (from + 90) * DEG, true);
  };
  corner(x + tl, y + tl, tl, 180);
  corner(x + w - tr, y + tr, tr, 270);
  corner(x + w - br, y + h - br, br, 0);
  corner(x + bl, y + h - bl, bl, 90);
  Path p;
  p.contours.push_back(std::move(c));
  return p;
}

Path Path::Circle(Vec2 center, float radius) { return Ellipse(center, radius, radius); }

Path Path::Ellipse(Vec2 center, float rx, float ry) {
  Contour c;
  AddArcPoints(c.points, center, rx, ry, 0, 2 * PI, true);
  c.points.pop_back();
  Path p;
  p.contours.push_back(std::move(c));
  return p;
}

Path Path::Ring(Vec2 center, float outer, float inner, float fromDegrees, float toDegrees) {
  const float span = toDegrees - fromDegrees;
  Path p;
  if (std::fabs(span) >= 360.f - 1e-3f) {
    p = Circle(center, outer);
    if (inner > 0) p.Append(Circle(center, inner).Reversed());
    return p;
  }
  Contour c;
  AddArcPoints(c.points, center, outer, outer, fromDegrees * DEG, toDegrees * DEG, true);
  if (inner > 0) {
    AddArcPoints(c.points, center, inner, inner, toDegrees * DEG, fromDegrees * DEG, true);
  } else {
    c.points.push_back(center);
  }
  OrientContour(c, true);
  p.contours.push_back(std::move(c));
  return p;
}

Path Path::Pie(Vec2 center, float radius, float fromDegrees, float toDegrees) {
  return Ring(center, radius, 0, fromDegrees, toDegrees);
}

Path Path::Polygon(const std::vector<Vec2>& points) {
  Path p;
  p.contours.push_back(Contour{points, true});
  return p;
}

Path Path::Polyline(const std::vector<Vec2>& points) {
  Path p;
  p.contours.push_back(Contour{points, false});
  return p;
}

Path Path::Star(Vec2 center, int points, float outer, float inner, float rotationDegrees, float roundness) {
  points = std::max(points, 2);
  std::vector<Vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    const float a = (-90.f + rotationDegrees + 180.f * static_cast<float>(i) / static_cast<float>(points)) * DEG;
    corners.push_back({center.x + r * std::cos(a), center.y + r * std::sin(a)});
  }
  if (roundness <= 0) return Polygon(corners);
  // Each corner becomes a quadratic curve between points part-way along its two edges.
  const float k = std::clamp(roundness, 0.f, 1.f) * 0.5f;
  const size_t n = corners.size();
  Path p;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 prev = corners[(i + n - 1) % n], cur = corners[i], next = corners[(i + 1) % n];
    const Vec2 a = cur + (prev - cur) * k;
    const Vec2 b = cur + (next - cur) * k;
    if (i == 0) {
      p.MoveTo(a);
    } else {
      p.LineTo(a);
    }
    p.QuadTo(cur, b);
  }
  p.Close();
  return p;
}

Path Path::WithHoles(const Path& outline, const Path& holes) {
  Path p;
  for (auto c : outline.contours) {
    c.closed = true;
    OrientContour(c, true);
    p.contours.push_back(std::move(c));
  }
  for (auto c : holes.contours) {
    c.closed = true;
    OrientContour(c, false);
    p.contours.push_back(std::move(c));
  }
  return p;
}

namespace {

class SvgReader {
 public:
  explicit SvgReader(std::string_view s) : s_(s) {}

  void SkipSeparators() {
    while (i_ < s_.size() && (std::isspace(static_cast<unsigned char>(s_[i_])) || s_[i_] == ',')) ++i_;
  }
  bool AtEnd() {
    SkipSeparators();
    return i_ >= s_.size();
  }
  bool AtNumber() {
    SkipSeparators();
    if (i_ >= s_.size()) return false;
    const char ch = s_[i_];
    return std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.';
  }
  char Peek() {
    SkipSeparators();
    return i_ < s_.size() ? s_[i_] : '\0';
  }
  char Take() { return s_[i_++]; }
  bool Number(float& out) {
    if (!AtNumber()) return false;
    const std::string rest(s_.substr(i_, std::min<size_t>(64, s_.size() - i_)));
    char* end = nullptr;
    out = std::strtof(rest.c_str(), &end);
    if (end == rest.c_str()) return false;
    i_ += static_cast<size_t>(end - rest.c_str());
    return true;
  }
  // Arc flags may be written without separators ("a5 5 0 011 1").
  bool Flag(bool& out) {
    SkipSeparators();
    if (i_ < s_.size() && (s_[i_] == '0' || s_[i_] == '1')) {
      out = s_[i_++] == '1';
      return true;
    }
    return false;
  }
  size_t Position() const { return i_; }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

void SvgArc(Path& path, Vec2 p1, float rx, float ry, float phiDegrees, bool large, bool sweep, Vec2 p2) {
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx < 1e-6f || ry < 1e-6f || (p1 - p2).Length() < 1e-6f) {
    path.LineTo(p2);
    return;
  }
  const float phi = phiDegrees * DEG;
  const float cp = std::cos(phi), sp = std::sin(phi);
  const float dx2 = (p1.x - p2.x) * 0.5f, dy2 = (p1.y - p2.y) * 0.5f;
  const float x1 = cp * dx2 + sp * dy2, y1 = -sp * dx2 + cp * dy2;
  const float lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const float num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const float den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  float coef = den > 0 ? std::sqrt(std::max(0.f, num / den)) : 0;
  if (large == sweep) coef = -coef;
  const float cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
  const float cx = cp * cxp - sp * cyp + (p1.x + p2.x) * 0.5f;
  const float cy = sp * cxp + cp * cyp + (p1.y + p2.y) * 0.5f;
  const Vec2 u{(x1 - cxp) / rx, (y1 - cyp) / ry};
  const Vec2 v{(-x1 - cxp) / rx, (-y1 - cyp) / ry};
  const float theta1 = std::atan2(u.y, u.x);
  float delta = std::atan2(Cross(u, v), Dot(u, v));
  if (!sweep && delta > 0) delta -= 2 * PI;
  if (sweep && delta < 0) delta += 2 * PI;
  const int n = ArcSegments(std::max(rx, ry), delta);
  for (int i = 1; i <= n; ++i) {
    const float a = theta1 + delta * static_cast<float>(i) / static_cast<float>(n);
    const float ex = rx * std::cos(a), ey = ry * std::sin(a);
    path.LineTo({cp * ex - sp * ey + cx, sp * ex + cp * ey + cy});
  }
}

}  // namespace

Result<Path> Path::FromSvg(std::string_view data) {
  SvgReader in(data);
  Path path;
  Vec2 cur, start, lastControl;
  char lastCommand = 0;
  char command = 0;
  auto fail = [&](const char* what) {
    return MakeError(std::string("path data: ") + what + " at " + std::to_string(in.Position()));
  };
  while (!in.AtEnd()) {
    if (std::isalpha(static_cast<unsigned char>(in.Peek()))) {
      command = in.Take();
    } else if (command == 0) {
      return fail("expected a command");
    }
    const bool rel = std::islower(static_cast<unsigned char>(command));
    const Vec2 base = rel ? cur : Vec2{};
    float v[7];
    auto numbers = [&](int count) {
      for (int i = 0; i < count; ++i) {
        if (!in.Number(v[i])) return false;
      }
      return true;
    };
    switch (std::toupper(static_cast<unsigned char>(command))) {
      case 'M':
        if (!numbers(2)) return fail("bad moveto");
        cur = base + Vec2{v[0], v[1]};
        start = cur;
        path.MoveTo(cur);
        command = rel ? 'l' : 'L';  // further pairs are line-tos
        lastCommand = 'M';
        continue;
      case 'L':
        if (!numbers(2)) return fail("bad lineto");
        cur = base + Vec2{v[0], v[1]};
        path.LineTo(cur);
        break;
      case 'H':
        if (!numbers(1)) return fail("bad horizontal lineto");
        cur.x = (rel ? cur.x : 0) + v[0];
        path.LineTo(cur);
        break;
      case 'V':
        if (!numbers(1)) return fail("bad vertical lineto");
        cur.y = (rel ? cur.y : 0) + v[0];
        path.LineTo(cur);
        break;
      case 'Q': {
        if (!numbers(4)) return fail("bad quadratic curve");
        const Vec2 c{base.x + v[0], base.y + v[1]};
        cur = base + Vec2{v[2], v[3]};
        path.QuadTo(c, cur);
        lastControl = c;
        lastCommand = 'Q';
        continue;
      }
      case 'T': {
        if (!numbers(2)) return fail("bad quadratic curve");
        const Vec2 c = lastCommand == 'Q' ? cur * 2.f - lastControl : cur;
        cur = base + Vec2{v[0], v[1]};
        path.QuadTo(c, cur);
        lastControl = c;
        lastCommand = 'Q';
        continue;
      }
      case 'C': {
        if (!numbers(6)) return fail("bad cubic curve");
        const Vec2 c1 = base + Vec2{v[0], v[1]};
        const Vec2 c2 = base + Vec2{v[2], v[3]};
        cur = base + Vec2{v[4], v[5]};
        path.CubicTo(c1, c2, cur);
        lastControl = c2;
        lastCommand = 'C';
        continue;
      }
      case 'S': {
        if (!numbers(4)) return fail("bad cubic curve");
        const Vec2 c1 = lastCommand == 'C' ? cur * 2.f - lastControl : cur;
        const Vec2 c2 = base + Vec2{v[0], v[1]};
        cur = base + Vec2{v[2], v[3]};
        path.CubicTo(c1, c2, cur);
        lastControl = c2;
        lastCommand = 'C';
        continue;
      }
      case 'A': {
        bool large = false, sweep = false;
        if (!numbers(3) || !in.Flag(large) || !in.Flag(sweep) || !in.Number(v[3]) || !in.Number(v[4])) {
          return fail("bad arc");
        }
        const Vec2 to = base + Vec2{v[3], v[4]};
        if (path.contours.empty() || path.contours.back().closed) path.MoveTo(cur);
        SvgArc(path, cur, v[0], v[1], v[2], large, sweep, to);
        cur = to;
        break;
      }
      case 'Z':
        path.Close();
        cur = start;
        command = 0;
        lastCommand = 'Z';
        continue;
      default:
        return fail("unknown command");
    }
    lastCommand = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
  }
  return path;
}

// ---------------------------------------------------------------------------------------------
// Paint

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
  Paint p;
  p.kind = Kind::Linear;
  p.from = from;
  p.to = to;
  p.stops = std::move(stops);
  return p;
}

Paint Paint::Radial(Vec2 center, float radius, std::vector<GradientStop> stops) {
  Paint p;
  p.kind = Kind::Radial;
  p.center = center;
  p.radius = radius;
  p.stops = std::move(stops);
  return p;
}

Color Paint::At(float t) const {
  if (kind == Kind::Solid || stops.empty()) return color;
  if (t <= stops.front().offset) return stops.front().color;
  if (t >= stops.back().offset) return stops.back().color;
  for (size_t i = 1; i < stops.size(); ++i) {
    const GradientStop& a = stops[i - 1];
    const GradientStop& b = stops[i];
    if (t > b.offset) continue;
    const float span = b.offset - a.offset;
    const float k = span > 0 ? (t - a.offset) / span : 1.f;
    // Interpolated premultiplied, so a fade to a transparent stop keeps its hue.
    const float alpha = Lerp(a.color.a, b.color.a, k);
    if (alpha <= 0) return {b.color.r, b.color.g, b.color.b, 0};
    auto channel = [&](float ca, float cb) { return Lerp(ca * a.color.a, cb * b.color.a, k) / alpha; };
    return {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b), alpha};
  }
  return stops.back().color;
}

// ---------------------------------------------------------------------------------------------
// Painter

struct Painter::Clip {
  Box box;
  std::vector<uint8_t> alpha;  // box-sized
};

namespace {

// Area-coverage accumulation: each edge adds its signed coverage to the cells it crosses in a
// row, and a running sum along the row then gives the winding-weighted coverage of each pixel.
// Edges arrive already folded into the columns [0, maxX].
// The cells touched are reported through [lo, hi]: beyond them a closed path adds nothing.
inline float ClampX(float x, float maxX) { return x > 0 ? (x < maxX ? x : maxX) : 0; }  // NaN -> 0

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
  if (x1i <= x0i + 1) {
    const float xmf = 0.5f * (x + xnext) - x0floor;
    row[x0i] += d - d * xmf;
    row[x0i + 1] += d * xmf;
    return;
  }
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

// Pixel bounds of coordinates that may be wild (a huge shape far off the image).
constexpr float COORD_LIMIT = 1 << 24;
inline int PixelFloor(float v) { return static_cast<int>(std::floor(std::clamp(v, -COORD_LIMIT, COORD_LIMIT))); }
inline int PixelCeil(float v) { return static_cast<int>(std::ceil(std::clamp(v, -COORD_LIMIT, COORD_LIMIT))); }
// Beyond this a blur is as good as flat and only costs time.
constexpr float MAX_SIGMA = 256;

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); }

// Source-over onto a straight-alpha pixel; colour channels in 0..255, alpha in 0..1. Most
// targets are opaque where they are painted over, which allows a pure integer mix.
[[gnu::always_inline]] inline void BlendPixel(uint8_t* d, int r, int g, int b, float a) {
  if (a <= 0.f) return;
  if (a >= 0.999f) {
    d[0] = static_cast<uint8_t>(r);
    d[1] = static_cast<uint8_t>(g);
    d[2] = static_cast<uint8_t>(b);
    d[3] = 255;
    return;
  }
  if (d[3] == 255) {
    const int k = static_cast<int>(a * 256.f + 0.5f);
    d[0] = static_cast<uint8_t>(d[0] + (((r - d[0]) * k + 128) >> 8));
    d[1] = static_cast<uint8_t>(d[1] + (((g - d[1]) * k + 128) >> 8));
    d[2] = static_cast<uint8_t>(d[2] + (((b - d[2]) * k + 128) >> 8));
    return;
  }
  if (d[3] == 0) {
    d[0] = static_cast<uint8_t>(r);
    d[1] = static_cast<uint8_t>(g);
    d[2] = static_cast<uint8_t>(b);
    d[3] = static_cast<uint8_t>(a * 255.f + 0.5f);
    return;
  }
  const float da = static_cast<float>(d[3]) * (1.f / 255.f);
  const float oa = a + da * (1.f - a);
  const float k = a / oa;
  d[3] = static_cast<uint8_t>(oa * 255.f + 0.5f);
  // Both ends lie in 0..255, so the mix does too: no clamping needed.
  d[0] = static_cast<uint8_t>(d[0] + (r - d[0]) * k + 0.5f);
  d[1] = static_cast<uint8_t>(d[1] + (g - d[1]) * k + 0.5f);
  d[2] = static_cast<uint8_t>(d[2] + (b - d[2]) * k + 0.5f);
}

inline int Channel(float unit) { return static_cast<int>(std::clamp(unit, 0.f, 1.f) * 255.f + 0.5f); }

constexpr int LUT_SIZE = 512;

// A colour ready for compositing; `packed` is its opaque pixel.
struct Source {
  int r, g, b;
  float a;
  uint32_t packed;
};

Source MakeSource(Color c) {
  Source s{Channel(c.r), Channel(c.g), Channel(c.b), std::clamp(c.a, 0.f, 1.f), 0};
  const uint8_t px[4] = {static_cast<uint8_t>(s.r), static_cast<uint8_t>(s.g), static_cast<uint8_t>(s.b), 255};
  std::memcpy(&s.packed, px, 4);
  return s;
}

struct GradientLut {
  std::array<Source, LUT_SIZE> entries;
  explicit GradientLut(const Paint& paint) {
    for (int i = 0; i < LUT_SIZE; ++i) entries[i] = MakeSource(paint.At(static_cast<float>(i) / (LUT_SIZE - 1)));
  }
};

inline int LutIndex(float t) {
  t = t > 0 ? (t < 1 ? t : 1) : 0;  // NaN -> 0
  return static_cast<int>(t * (LUT_SIZE - 1) + 0.5f);
}

// The gradient entries of columns x0 .. x1 - 1 of a radial gradient whose parameter space point
// is g0 at column 0 and moves by `step` per column.
void RadialIndices(int* out, int x0, int x1, Vec2 g0, Vec2 step, float invRadius) {
  int i = x0;
#if defined(__SSE2__)
  const __m128 gx = _mm_set1_ps(g0.x), gy = _mm_set1_ps(g0.y), sx = _mm_set1_ps(step.x), sy = _mm_set1_ps(step.y);
  const __m128 inv = _mm_set1_ps(invRadius), one = _mm_set1_ps(1.f), last = _mm_set1_ps(LUT_SIZE - 1);
  const __m128 half = _mm_set1_ps(0.5f);
  for (; i + 4 <= x1; i += 4) {
    const __m128 fi = _mm_cvtepi32_ps(_mm_setr_epi32(i, i + 1, i + 2, i + 3));
    const __m128 x = _mm_add_ps(gx, _mm_mul_ps(sx, fi));
    const __m128 y = _mm_add_ps(gy, _mm_mul_ps(sy, fi));
    __m128 t = _mm_mul_ps(_mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y))), inv);
    t = _mm_min_ps(_mm_max_ps(t, _mm_setzero_ps()), one);  // max gives its second operand for NaN: 0
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(t, last), half)));
  }
#endif
  for (; i < x1; ++i) {
    const Vec2 g = g0 + step * static_cast<float>(i);
    out[i] = LutIndex(g.Length() * invRadius);
  }
}

// Source-over of a span of `n` pixels, exactly BlendPixel on each: pixel i takes the colour
// `src + 4 * i` (r, g, b; `perPixel` false gives every pixel the colour at `src`) at alpha[i].
// Groups of four pixels over an opaque or an empty destination, the common cases, are blended
// together in vector registers with the same integer arithmetic.
void BlendSpan(uint8_t* d, const float* alpha, const uint8_t* src, bool perPixel, int n) {
  int i = 0;
#if defined(__SSE2__)
  uint32_t one;
  std::memcpy(&one, src, 4);
  const __m128i single = _mm_set1_epi32(static_cast<int>(one));
  const __m128 zero = _mm_setzero_ps();
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i byte = _mm_set1_epi32(0xFF);
  for (; i + 4 <= n; i += 4) {
    const __m128 a = _mm_loadu_ps(alpha + i);
    const __m128 draw = _mm_cmpgt_ps(a, zero);
    if (_mm_movemask_ps(draw) == 0) continue;
    uint8_t* p = d + 4 * i;
    const __m128 opaqueLanes = _mm_cmpge_ps(a, _mm_set1_ps(0.999f));
    if (_mm_movemask_ps(opaqueLanes) == 0xF) {
      const __m128i s = perPixel ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i)) : single;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(s, alphaBits));
      continue;
    }
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i dstAlpha = _mm_srli_epi32(dst, 24);
    const bool full = _mm_movemask_epi8(_mm_cmpeq_epi32(dstAlpha, byte)) == 0xFFFF;
    const bool empty = _mm_movemask_epi8(_mm_cmpeq_epi32(dstAlpha, _mm_setzero_si128())) == 0xFFFF;
    if (!full && !empty) {
      for (int j = i; j < i + 4; ++j) {
        const uint8_t* s = perPixel ? src + 4 * j : src;
        BlendPixel(d + 4 * j, s[0], s[1], s[2], alpha[j]);
      }
      continue;
    }
    const __m128i s = perPixel ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i)) : single;
    const __m128i rgb = _mm_andnot_si128(alphaBits, s);
    __m128i mixed;
    if (full) {
      // d + (((s - d) * k + 128) >> 8) per channel; the products fit madd's 16-bit halves.
      const __m128i k = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(256.f)), _mm_set1_ps(0.5f)));
      mixed = alphaBits;
      for (int shift = 0; shift < 24; shift += 8) {
        const __m128i dc = _mm_and_si128(_mm_srli_epi32(dst, shift), byte);
        const __m128i sc = _mm_and_si128(_mm_srli_epi32(s, shift), byte);
        const __m128i step = _mm_srai_epi32(
            _mm_add_epi32(_mm_madd_epi16(_mm_sub_epi32(sc, dc), k), _mm_set1_epi32(128)), 8);
        mixed = _mm_or_si128(mixed, _mm_slli_epi32(_mm_add_epi32(dc, step), shift));
      }
    } else {
      const __m128i a8 = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(255.f)), _mm_set1_ps(0.5f)));
      mixed = _mm_or_si128(rgb, _mm_slli_epi32(a8, 24));
    }
    const __m128i opaque = _mm_castps_si128(opaqueLanes);
    const __m128i drawn = _mm_castps_si128(draw);
    __m128i out = _mm_or_si128(_mm_and_si128(opaque, _mm_or_si128(rgb, alphaBits)), _mm_andnot_si128(opaque, mixed));
    out = _mm_or_si128(_mm_and_si128(drawn, out), _mm_andnot_si128(drawn, dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
  }
#endif
  for (; i < n; ++i) {
    const uint8_t* s = perPixel ? src + 4 * i : src;
    BlendPixel(d + 4 * i, s[0], s[1], s[2], alpha[i]);
  }
}

Image HalfSize(const Image& src) {
  Image out(std::max(1, src.width / 2), std::max(1, src.height / 2));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          const uint8_t* p = src.Pixel(std::min(src.width - 1, x * 2 + i), std::min(src.height - 1, y * 2 + j));
          const float a = p[3];
          acc[0] += p[0] * a;
          acc[1] += p[1] * a;
          acc[2] += p[2] * a;
          acc[3] += a;
        }
      }
      uint8_t* o = out.Pixel(x, y);
      if (acc[3] > 0) {
        o[0] = ToByte(acc[0] / acc[3]);
        o[1] = ToByte(acc[1] / acc[3]);
        o[2] = ToByte(acc[2] / acc[3]);
      }
      o[3] = ToByte(acc[3] / 4.f);
    }
  }
  return out;
}

}  // namespace

Painter::Painter(Image& target) : target_(&target), width_(target.width), height_(target.height) {
  state_.push_back(State{});
}

Painter::~Painter() {
  while (!layers_.empty()) EndLayer();
  target_->Touch();
}

void Painter::Save() { state_.push_back(state_.back()); }

void Painter::Restore() {
  const size_t floor = layers_.empty() ? 1 : layers_.back()->stateDepth + 1;
  if (state_.size() > floor) state_.pop_back();
}

void Painter::Concat(const Affine& m) { state_.back().transform = state_.back().transform * m; }

void Painter::Clear(Color c) {
  const uint8_t px[4] = {ToByte(c.r * 255), ToByte(c.g * 255), ToByte(c.b * 255), ToByte(c.a * 255)};
  for (size_t i = 0; i < target_->rgba.size(); i += 4) std::copy(px, px + 4, target_->rgba.data() + i);
}

Painter::Box Painter::ClipBox() const {
  if (const auto& clip = state_.back().clip) return clip->box;
  return {0, 0, width_, height_};
}

Painter::Box Painter::DeviceBox(const Path& device, float margin) const {
  const RectF b = device.Bounds();
  const Box clip = ClipBox();
  if (device.Empty()) return {};
  if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.w) || !std::isfinite(b.h)) return {};
  Box box{PixelFloor(b.x - margin), PixelFloor(b.y - margin), PixelCeil(b.Right() + margin),
          PixelCeil(b.Bottom() + margin)};
  box.x0 = std::max(box.x0, clip.x0);
  box.y0 = std::max(box.y0, clip.y0);
  box.x1 = std::min(box.x1, clip.x1);
  box.y1 = std::min(box.y1, clip.y1);
  return box;
}

template <class OnRow>
void Painter::ScanRows(const Path& device, const Box& box, OnRow&& onRow) {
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
  size_t next = 0;
  for (int y = 0; y < h; ++y) {
    const float top = static_cast<float>(y), bottom = top + 1;
    while (next < edges_.size() && edges_[next].y0 < bottom) active_.push_back(&edges_[next++]);
    if (active_.empty()) {
      if (next >= edges_.size()) break;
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
    // Between the cells the edges touched the coverage stays what it was, so those runs are
    // filled, not summed, and skipped where it is zero (the inside of a ring, left and right of
    // a shape). Each covered run is handed over on its own.
    std::sort(touched_.begin(), touched_.end());
    float sum = 0;
    float* acc = row_.data();
    float* out = cover_.data();
    const int rowY = box.y0 + y;
    int x = touched_.front().first, runStart = -1;
    auto flush = [&](int end) {
      end = std::min(end, w);
      if (runStart >= 0 && end > runStart) onRow(rowY, runStart, end, out);
      runStart = -1;
    };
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
        acc[x] = 0;
        if (x < w) out[x] = std::min(1.f, std::fabs(sum));
      }
    }
    flush(x);
  }
}

void Painter::Rasterize(const Path& device, const Box& box, std::vector<float>& mask) {
  const size_t w = static_cast<size_t>(box.W());
  mask.assign(w * box.H(), 0.f);
  ScanRows(device, box, [&](int y, int x0, int x1, const float* cov) {
    std::copy(cov + x0, cov + x1, mask.data() + static_cast<size_t>(y - box.y0) * w + x0);
  });
}

void Painter::FillDevice(const Path& device, const Paint& paint, const Affine& paintToDevice) {
  const Box box = DeviceBox(device, 0);
  if (box.Empty()) return;
  const State& st = state_.back();
  const Clip* clip = st.clip.get();
  const float opacity = st.opacity;
  const size_t w = static_cast<size_t>(box.W());
  spanAlpha_.resize(w);
  float* alpha = spanAlpha_.data();
  // The alphas of one covered run of a row (the colour's own times the opacity, by coverage and
  // clip), then one blend; `colorAlpha` and `colors` are per column when the colour varies.
  auto blend = [&](int y, int x0, int x1, const float* m, float oneAlpha, const float* colorAlpha,
                   const uint8_t* colors, bool perPixel) {
    for (int i = x0; i < x1; ++i) alpha[i] = m[i] > 0.f ? (perPixel ? colorAlpha[i] : oneAlpha) * m[i] : 0.f;
    if (clip) {
      const uint8_t* ca =
          clip->alpha.data() + static_cast<size_t>(y - clip->box.y0) * clip->box.W() + (box.x0 - clip->box.x0);
      for (int i = x0; i < x1; ++i) alpha[i] *= static_cast<float>(ca[i]) * (1.f / 255.f);
    }
    BlendSpan(target_->Pixel(box.x0 + x0, y), alpha + x0, perPixel ? colors + 4 * x0 : colors, perPixel, x1 - x0);
  };

  if (paint.kind == Paint::Kind::Solid) {
    const Source src = MakeSource(paint.color);
    const float oneAlpha = src.a * opacity;
    ScanRows(device, box, [&](int y, int x0, int x1, const float* m) {
      blend(y, x0, x1, m, oneAlpha, nullptr, reinterpret_cast<const uint8_t*>(&src.packed), false);
    });
    return;
  }

  const GradientLut lut(paint);
  std::array<float, LUT_SIZE> lutAlpha;
  for (int k = 0; k < LUT_SIZE; ++k) lutAlpha[k] = lut.entries[k].a * opacity;
  spanColorAlpha_.resize(w);
  spanColors_.resize(w);
  spanIndex_.resize(w);
  float* colorAlpha = spanColorAlpha_.data();
  uint32_t* colors = spanColors_.data();
  int* index = spanIndex_.data();
  auto gather = [&](int x0, int x1) {
    for (int i = x0; i < x1; ++i) {
      colors[i] = lut.entries[index[i]].packed;
      colorAlpha[i] = lutAlpha[index[i]];
    }
  };
  const Affine toGradient = (paintToDevice * paint.space).Inverse();
  const Vec2 step{toGradient.a, toGradient.b};
  if (paint.kind == Paint::Kind::Linear) {
    // Along a row the parameter of a linear gradient grows by a fixed step.
    const Vec2 axis = paint.to - paint.from;
    const float axisLen2 = std::max(Dot(axis, axis), 1e-12f);
    const float tStep = Dot(step, axis) / axisLen2;
    ScanRows(device, box, [&](int y, int x0, int x1, const float* m) {
      const Vec2 g = toGradient.Apply({box.x0 + x0 + 0.5f, y + 0.5f});
      const float t0 = Dot(g - paint.from, axis) / axisLen2 - static_cast<float>(x0) * tStep;
      // A gradient that does not change along the row (the common top-to-bottom one) is one
      // colour per row.
      if (std::fabs(tStep) * static_cast<float>(x1 - x0) < 0.5f / LUT_SIZE) {
        const int k = LutIndex(t0 + static_cast<float>(x0) * tStep);
        blend(y, x0, x1, m, lutAlpha[k], nullptr, reinterpret_cast<const uint8_t*>(&lut.entries[k].packed), false);
        return;
      }
      for (int i = x0; i < x1; ++i) index[i] = LutIndex(t0 + static_cast<float>(i) * tStep);
      gather(x0, x1);
      blend(y, x0, x1, m, 0, colorAlpha, reinterpret_cast<const uint8_t*>(colors), true);
    });
    return;
  }
  const float invRadius = 1.f / std::max(paint.radius, 1e-6f);
  ScanRows(device, box, [&](int y, int x0, int x1, const float* m) {
    const Vec2 g0 = toGradient.Apply({box.x0 + 0.5f, y + 0.5f}) - paint.center;
    RadialIndices(index, x0, x1, g0, step, invRadius);
    gather(x0, x1);
    blend(y, x0, x1, m, 0, colorAlpha, reinterpret_cast<const uint8_t*>(colors), true);
  });
}

void Painter::Fill(const Path& path, const Paint& paint) {
  const Affine& m = Transform();
  FillDevice(path.Transformed(m), paint, m);
}

void Painter::Stroke(const Path& path, float width, const Paint& paint) {
  if (width <= 0) return;
  const Affine& m = Transform();
  FillDevice(StrokeOutline(path, width).Transformed(m), paint, m);
}

void Painter::CompositeMask(const Box& box, const float* mask, size_t stride, Color color) {
  const State& st = state_.back();
  const Clip* clip = st.clip.get();
  const uint8_t rgb[4] = {static_cast<uint8_t>(Channel(color.r)), static_cast<uint8_t>(Channel(color.g)),
                          static_cast<uint8_t>(Channel(color.b)), 255};
  const float a = std::clamp(color.a, 0.f, 1.f) * st.opacity;
  const int w = box.W();
  spanAlpha_.resize(static_cast<size_t>(w));
  float* alpha = spanAlpha_.data();
  for (int y = box.y0; y < box.y1; ++y) {
    const float* m = mask + static_cast<size_t>(y - box.y0) * stride;
    for (int i = 0; i < w; ++i) alpha[i] = m[i] > 0.f ? a * std::min(m[i], 1.f) : 0.f;
    if (clip) {
      const uint8_t* ca =
          clip->alpha.data() + static_cast<size_t>(y - clip->box.y0) * clip->box.W() + (box.x0 - clip->box.x0);
      for (int i = 0; i < w; ++i) alpha[i] *= ca[i] * (1.f / 255.f);
    }
    BlendSpan(target_->Pixel(box.x0, y), alpha, rgb, false, w);
  }
}

void Painter::DropShadow(const Path& path, const Shadow& shadow) {
  const Affine& m = Transform();
  const float scale = m.ScaleFactor();
  Path shape = path;
  if (shadow.spread > 0) shape.Append(StrokeOutline(path, shadow.spread * 2));
  const Vec2 offset = shadow.offset * scale;  // offsets stay screen-aligned: light comes from above
  Path device = shape.Transformed(Affine::Translate(offset.x, offset.y) * m);
  const float blur = shadow.blur * scale;
  const float sigma = blur > 0 ? std::min(blur, MAX_SIGMA) : 0;  // NaN -> 0
  const float margin = std::ceil(sigma * 3);
  // Rasterise beyond the clip by the blur's reach, so clipped-off parts still cast into view.
  const Box clip = ClipBox();
  const RectF b = device.Bounds();
  if (device.Empty() || !std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.w) || !std::isfinite(b.h)) {
    return;
  }
  Box box{PixelFloor(b.x - margin), PixelFloor(b.y - margin), PixelCeil(b.Right() + margin),
          PixelCeil(b.Bottom() + margin)};
  box.x0 = std::max(box.x0, clip.x0 - static_cast<int>(margin));
  box.y0 = std::max(box.y0, clip.y0 - static_cast<int>(margin));
  box.x1 = std::min(box.x1, clip.x1 + static_cast<int>(margin));
  box.y1 = std::min(box.y1, clip.y1 + static_cast<int>(margin));
  if (box.Empty()) return;
  Rasterize(device, box, mask_);
  GaussianBlur(mask_, box.W(), box.H(), sigma, mask2_, scratch_);
  // Crop to the clip.
  Box vis{std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1), std::min(box.y1, clip.y1)};
  if (vis.Empty()) return;
  CompositeMask(vis, mask_.data() + static_cast<size_t>(vis.y0 - box.y0) * box.W() + (vis.x0 - box.x0),
                static_cast<size_t>(box.W()), shadow.color);
}

void Painter::InnerShadow(const Path& path, const Shadow& shadow) {
  const Affine& m = Transform();
  const float scale = m.ScaleFactor();
  const Path device = path.Transformed(m);
  const Box vis = DeviceBox(device, 0);
  if (vis.Empty()) return;
  const float blur = shadow.blur * scale;
  const float sigma = blur > 0 ? std::min(blur, MAX_SIGMA) : 0;  // NaN -> 0
  const int margin = static_cast<int>(std::ceil(sigma * 3)) + 1;
  const Vec2 offset = shadow.offset * scale;
  const Box big{vis.x0 - margin, vis.y0 - margin, vis.x1 + margin, vis.y1 + margin};
  Path shifted = device.Transformed(Affine::Translate(offset.x, offset.y));
  Rasterize(shifted, big, mask_);
  for (float& v : mask_) v = 1.f - v;
  GaussianBlur(mask_, big.W(), big.H(), sigma, mask2_, scratch_);
  std::vector<float>& inside = mask2_;  // the blur is done with it
  Rasterize(device, vis, inside);
  for (int y = vis.y0; y < vis.y1; ++y) {
    const float* src = mask_.data() + static_cast<size_t>(y - big.y0) * big.W() + (vis.x0 - big.x0);
    float* dst = inside.data() + static_cast<size_t>(y - vis.y0) * vis.W();
    for (int x = 0; x < vis.W(); ++x) dst[x] *= src[x];
  }
  CompositeMask(vis, inside.data(), static_cast<size_t>(vis.W()), shadow.color);
}

void Painter::Gloss(const Path& path, float alpha, float extent, float inset) {
  const RectF b = path.Bounds();
  if (b.Empty()) return;
  Save();
  if (inset > 0 && b.w > 2 * inset && b.h > 2 * inset) {
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    const Affine shrink = Affine::Translate(cx, cy) * Affine::Scale((b.w - 2 * inset) / b.w, (b.h - 2 * inset) / b.h) *
                          Affine::Translate(-cx, -cy);
    ClipTo(path.Transformed(shrink));
  } else {
    ClipTo(path);
  }
  const float bottom = b.y + b.h * std::clamp(extent, 0.05f, 1.f);
  const float ry = (bottom - b.y) * 1.6f;
  const Path band = Path::Ellipse({b.x + b.w / 2, bottom - ry}, b.w * 0.95f, ry);
  Fill(band, Paint::Linear({0, b.y}, {0, bottom},
                           {{0, {1, 1, 1, alpha}}, {0.7f, {1, 1, 1, alpha * 0.35f}}, {1, {1, 1, 1, alpha * 0.12f}}}));
  Restore();
}

void Painter::ClipTo(const Path& path) {
  const Path device = path.Transformed(Transform());
  const Box box = DeviceBox(device, 0);
  auto clip = std::make_shared<Clip>();
  if (!box.Empty()) {
    clip->box = box;
    const size_t w = static_cast<size_t>(box.W());
    clip->alpha.assign(w * box.H(), 0);
    const Clip* old = state_.back().clip.get();
    ScanRows(device, box, [&](int y, int x0, int x1, const float* cov) {
      uint8_t* out = clip->alpha.data() + static_cast<size_t>(y - box.y0) * w;
      if (!old) {
        for (int x = x0; x < x1; ++x) out[x] = static_cast<uint8_t>(cov[x] * 255.f + 0.5f);
        return;
      }
      // The new clip lies inside the old one's box (DeviceBox is cut to it).
      const uint8_t* in =
          old->alpha.data() + static_cast<size_t>(y - old->box.y0) * old->box.W() + (box.x0 - old->box.x0);
      for (int x = x0; x < x1; ++x) out[x] = static_cast<uint8_t>(cov[x] * in[x] + 0.5f);
    });
  }
  state_.back().clip = std::move(clip);
}

void Painter::DrawImage(const Image& source, RectF dest) {
  if (source.width <= 0 || source.height <= 0 || dest.Empty()) return;
  const Affine& m = Transform();
  const Path device = Path::Rect(dest.x, dest.y, dest.w, dest.h).Transformed(m);
  const Box box = DeviceBox(device, 1);
  if (box.Empty()) return;
  // Drawn at its own size on whole pixels (the common case for sprites drawing sprites): a
  // straight copy, no filtering.
  {
    const float ox = m.e + dest.x, oy = m.f + dest.y;
    const bool translateOnly =
        std::fabs(m.a - 1) < 1e-6f && std::fabs(m.d - 1) < 1e-6f && std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    if (translateOnly && std::fabs(dest.w - source.width) < 1e-3f && std::fabs(dest.h - source.height) < 1e-3f &&
        std::fabs(ox - std::round(ox)) < 1e-3f && std::fabs(oy - std::round(oy)) < 1e-3f) {
      const int dx = static_cast<int>(std::round(ox)), dy = static_cast<int>(std::round(oy));
      const State& st = state_.back();
      const Clip* clip = st.clip.get();
      const int x0 = std::max(box.x0, dx), x1 = std::min(box.x1, dx + source.width);
      if (x1 <= x0) return;
      spanAlpha_.resize(static_cast<size_t>(x1 - x0));
      float* alpha = spanAlpha_.data();
      for (int y = std::max(box.y0, dy); y < std::min(box.y1, dy + source.height); ++y) {
        const uint8_t* s = source.Pixel(x0 - dx, y - dy);
        for (int i = 0; i < x1 - x0; ++i) alpha[i] = s[4 * i + 3] == 0 ? 0.f : s[4 * i + 3] * (1.f / 255.f) * st.opacity;
        if (clip) {
          const uint8_t* ca = clip->alpha.data() + static_cast<size_t>(y - clip->box.y0) * clip->box.W() + (x0 - clip->box.x0);
          for (int i = 0; i < x1 - x0; ++i) alpha[i] *= ca[i] / 255.f;
        }
        BlendSpan(target_->Pixel(x0, y), alpha, s, true, x1 - x0);
      }
      return;
    }
  }
  // Halve a much larger source first so that bilinear sampling does not alias.
  const float devW = dest.w * m.ScaleFactor(), devH = dest.h * m.ScaleFactor();
  const Image* src = &source;
  Image reduced;
  while (src->width > 2 * devW + 2 && src->height > 2 * devH + 2 && src->width > 1 && src->height > 1) {
    reduced = HalfSize(*src);
    src = &reduced;
  }
  // device -> source pixel coordinates
  const Affine toSource =
      Affine::Scale(src->width / dest.w, src->height / dest.h) * Affine::Translate(-dest.x, -dest.y) * m.Inverse();
  const State& st = state_.back();
  const Clip* clip = st.clip.get();
  const int sw = src->width, sh = src->height;
  // Bilinear in 8-bit fixed point on premultiplied texels; outside the source is transparent,
  // which also gives the drawn rectangle soft edges.
  auto texel = [&](int x, int y, int* out) {
    if (x < 0 || y < 0 || x >= sw || y >= sh) {
      out[0] = out[1] = out[2] = out[3] = 0;
      return;
    }
    const uint8_t* p = src->Pixel(x, y);
    out[0] = p[0] * p[3];
    out[1] = p[1] * p[3];
    out[2] = p[2] * p[3];
    out[3] = p[3] * 255;
  };
  const Vec2 step{toSource.a, toSource.b};
  const size_t w = static_cast<size_t>(box.W());
  spanAlpha_.resize(w);
  spanColors_.resize(w);
  float* alpha = spanAlpha_.data();
  uint8_t* colors = reinterpret_cast<uint8_t*>(spanColors_.data());
  for (int y = box.y0; y < box.y1; ++y) {
    const uint8_t* ca =
        clip ? clip->alpha.data() + static_cast<size_t>(y - clip->box.y0) * clip->box.W() + (box.x0 - clip->box.x0)
             : nullptr;
    Vec2 sp = toSource.Apply({box.x0 + 0.5f, y + 0.5f}) - Vec2{0.5f, 0.5f};
    for (size_t i = 0; i < w; ++i, sp = sp + step) {
      alpha[i] = 0.f;
      if (!(sp.x >= -1 && sp.y >= -1 && sp.x <= sw && sp.y <= sh)) continue;  // also skips NaN
      const int ix = static_cast<int>(std::floor(sp.x)), iy = static_cast<int>(std::floor(sp.y));
      const int tx = static_cast<int>((sp.x - ix) * 256.f), ty = static_cast<int>((sp.y - iy) * 256.f);
      int t00[4], t10[4], t01[4], t11[4];
      if (ix >= 0 && iy >= 0 && ix + 1 < sw && iy + 1 < sh) {
        const uint8_t* p0 = src->Pixel(ix, iy);
        const uint8_t* p1 = p0 + static_cast<size_t>(sw) * 4;
        for (int k = 0; k < 3; ++k) {
          t00[k] = p0[k] * p0[3];
          t10[k] = p0[4 + k] * p0[7];
          t01[k] = p1[k] * p1[3];
          t11[k] = p1[4 + k] * p1[7];
        }
        t00[3] = p0[3] * 255;
        t10[3] = p0[7] * 255;
        t01[3] = p1[3] * 255;
        t11[3] = p1[7] * 255;
      } else {
        texel(ix, iy, t00);
        texel(ix + 1, iy, t10);
        texel(ix, iy + 1, t01);
        texel(ix + 1, iy + 1, t11);
      }
      int c[4];
      for (int k = 0; k < 4; ++k) {
        const int top = t00[k] * (256 - tx) + t10[k] * tx;
        const int bottom = t01[k] * (256 - tx) + t11[k] * tx;
        c[k] = static_cast<int>((static_cast<int64_t>(top) * (256 - ty) + static_cast<int64_t>(bottom) * ty) >> 16);
      }
      if (c[3] <= 0) continue;
      const int a255 = c[3] / 255;
      if (a255 <= 0) continue;
      float a = static_cast<float>(c[3]) * (1.f / 65025.f) * st.opacity;
      if (ca) a *= ca[i] * (1.f / 255.f);
      alpha[i] = a;
      uint8_t* o = colors + 4 * i;
      for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(std::min(255, c[k] / a255));
    }
    BlendSpan(target_->Pixel(box.x0, y), alpha, colors, true, static_cast<int>(w));
  }
}

void Painter::BeginLayer(float opacity) {
  auto layer = std::make_unique<Layer>(Layer{Image(width_, height_), target_, opacity, state_.size()});
  target_ = &layer->image;
  layers_.push_back(std::move(layer));
  Save();
  // Inside the layer shapes draw at full opacity (still clipped); the layer's opacity applies
  // once, when it is composited back, so overlapping parts of the group do not show through.
  state_.back().opacity = 1;
}

void Painter::EndLayer() {
  if (layers_.empty()) return;
  std::unique_ptr<Layer> layer = std::move(layers_.back());
  layers_.pop_back();
  state_.resize(layer->stateDepth);
  target_ = layer->below;
  const float opacity = layer->opacity * state_.back().opacity;
  const Image& img = layer->image;
  spanAlpha_.resize(static_cast<size_t>(width_));
  float* alpha = spanAlpha_.data();
  for (int y = 0; y < height_; ++y) {
    const uint8_t* s = img.Pixel(0, y);
    for (int x = 0; x < width_; ++x) alpha[x] = s[4 * x + 3] == 0 ? 0.f : s[4 * x + 3] * (1.f / 255.f) * opacity;
    BlendSpan(target_->Pixel(0, y), alpha, s, true, width_);
  }
}

Path Painter::StrokeOutline(const Path& path, float width) {
  const float h = width * 0.5f;
  Path out;
  for (const auto& contour : path.contours) {
    std::vector<Vec2> pts;
    for (Vec2 p : contour.points) {
      if (pts.empty() || (p - pts.back()).Length() > 1e-4f) pts.push_back(p);
    }
    bool closed = contour.closed;
    if (closed && pts.size() > 1 && (pts.front() - pts.back()).Length() <= 1e-4f) pts.pop_back();
    if (pts.size() == 1) {
      out.Append(Path::Circle(pts[0], h));
      continue;
    }
    if (pts.size() < 2) continue;
    if (closed && pts.size() < 3) closed = false;
    const size_t n = pts.size();
    const size_t segs = closed ? n : n - 1;
    std::vector<Vec2> dirs(segs), normals(segs);
    std::vector<float> lens(segs);
    for (size_t i = 0; i < segs; ++i) {
      const Vec2 v = pts[(i + 1) % n] - pts[i];
      lens[i] = v.Length();
      dirs[i] = v * (1.f / lens[i]);
      normals[i] = {-dirs[i].y, dirs[i].x};
    }
    // Offset points of one side at vertex `i` between segments `in` and `out`.
    auto join = [&](std::vector<Vec2>& side, size_t i, size_t in, size_t outSeg, float s) {
      const Vec2 p = pts[i];
      const Vec2 n0 = normals[in] * s, n1 = normals[outSeg] * s;
      const float cosTurn = Dot(n0, n1);
      const bool inner = Dot(n0, dirs[outSeg]) > 0;
      if (cosTurn > 0.9995f) {
        side.push_back(p + (n0 + n1) * (0.5f * h));
        return;
      }
      if (inner) {
        const Vec2 mv = (n0 + n1) * (1.f / (1.f + cosTurn));
        if (1.f + cosTurn > 0.05f && mv.Length() * h <= std::min(lens[in], lens[outSeg])) {
          side.push_back(p + mv * h);
        } else {
          side.push_back(p + n0 * h);
          side.push_back(p);
          side.push_back(p + n1 * h);
        }
        return;
      }
      if (cosTurn > 0.97f) {
        side.push_back(p + (n0 + n1) * (h / (1.f + cosTurn)));
        return;
      }
      float a0 = std::atan2(n0.y, n0.x), a1 = std::atan2(n1.y, n1.x);
      float delta = a1 - a0;
      while (delta > PI) delta -= 2 * PI;
      while (delta < -PI) delta += 2 * PI;
      AddArcPoints(side, p, h, h, a0, a0 + delta, true);
    };
    if (closed) {
      Path::Contour left, right;
      for (size_t i = 0; i < n; ++i) {
        const size_t in = (i + segs - 1) % segs, o = i;
        join(left.points, i, in, o, 1);
        join(right.points, i, in, o, -1);
      }
      const bool leftOuter = std::fabs(Path::SignedArea(left)) >= std::fabs(Path::SignedArea(right));
      OrientContour(left, leftOuter);
      OrientContour(right, !leftOuter);
      out.contours.push_back(std::move(left));
      out.contours.push_back(std::move(right));
      continue;
    }
    // Left side forward, round end cap, right side backward, round start cap.
    Path::Contour c;
    std::vector<Vec2> right;
    c.points.push_back(pts[0] + normals[0] * h);
    right.push_back(pts[0] - normals[0] * h);
    for (size_t i = 1; i + 1 < n; ++i) {
      join(c.points, i, i - 1, i, 1);
      join(right, i, i - 1, i, -1);
    }
    c.points.push_back(pts[n - 1] + normals[segs - 1] * h);
    right.push_back(pts[n - 1] - normals[segs - 1] * h);
    {
      const Vec2 nn = normals[segs - 1];
      const float a0 = std::atan2(nn.y, nn.x);
      AddArcPoints(c.points, pts[n - 1], h, h, a0, a0 - PI, false);
      c.points.pop_back();
    }
    c.points.insert(c.points.end(), right.rbegin(), right.rend());
    {
      const Vec2 nn = normals[0] * -1.f;
      const float a0 = std::atan2(nn.y, nn.x);
      AddArcPoints(c.points, pts[0], h, h, a0, a0 - PI, false);
      c.points.pop_back();
    }
    OrientContour(c, true);
    out.contours.push_back(std::move(c));
  }
  return out;
}

}  // namespace glorvin
