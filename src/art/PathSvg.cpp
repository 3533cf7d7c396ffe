/*
 * Turns SVG path text into the contours of a Path. SvgReader is a cursor over the text that hands
 * out command letters, numbers and arc flags; FromSvg loops over it and runs one command with its
 * numbers per pass. Between passes it keeps the current point, the contour's start, the last
 * control point and the last command, since relative coordinates and the short curve forms depend
 * on them. Arcs go through SvgArc, which appends them as straight segments. The first malformed
 * item ends the parse with an error that gives the reader's position, and the path built so far is
 * dropped.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "art/Flattening.h"
#include "art/Path.h"

namespace glorvin {

using namespace painter_detail;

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
  // Does no bounds check and skips no separators: call it only after Peek has returned a character
  // other than '\0', as FromSvg does.
  char Take() { return s_[i_++]; }
  bool Number(float& out) {
    if (!AtNumber()) return false;
    // strtof needs a terminated string and a string_view has no terminator, so a short piece is
    // copied. The cap of 64 characters keeps the cost per number constant however long the path
    // is.
    const std::string rest(s_.substr(i_, std::min<size_t>(64, s_.size() - i_)));
    char* end = nullptr;
    out = std::strtof(rest.c_str(), &end);
    if (end == rest.c_str()) return false;
    // Moves on by just what strtof used, so "10-5" yields 10 and leaves "-5" for the next call.
    i_ += static_cast<size_t>(end - rest.c_str());
    return true;
  }
  // Arc flags may be written without separators ("a5 5 0 011 1").
  bool Flag(bool& out) {
    SkipSeparators();
    if (i_ < s_.size() && (s_[i_] == '0' || s_[i_] == '1')) {
      // Takes one digit only, which is what splits "011" into the flags 0 and 1 and the number 1.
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

// Finds the ellipse's centre from the two end points, then walks the angle from p1 to p2. The path
// must already stand at p1, as only the points after it are added.
void SvgArc(Path& path, Vec2 p1, float rx, float ry, float phiDegrees, bool large, bool sweep, Vec2 p2) {
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  // A flat ellipse or equal end points give a straight line; this also keeps the divisions by rx
  // and ry below away from zero.
  if (rx < 1e-6f || ry < 1e-6f || (p1 - p2).Length() < 1e-6f) {
    path.LineTo(p2);
    return;
  }
  const float phi = phiDegrees * DEG;
  const float cp = std::cos(phi), sp = std::sin(phi);
  const float dx2 = (p1.x - p2.x) * 0.5f, dy2 = (p1.y - p2.y) * 0.5f;
  const float x1 = cp * dx2 + sp * dy2, y1 = -sp * dx2 + cp * dy2;
  // Above 1 the ellipse is too small to reach both points, and both radii grow by the square root.
  // Points 10 apart with radii of 3 give 25/9, so the radii are multiplied by 5/3 and become 5.
  const float lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const float num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const float den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // After the radii have been enlarged, num should be 0 but may round to just below it; the max
  // keeps sqrt from returning NaN.
  float coef = den > 0 ? std::sqrt(std::max(0.f, num / den)) : 0;
  // Two centres fit the same end points and radii; the sign picks the one that matches both flags.
  if (large == sweep) coef = -coef;
  const float cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
  const float cx = cp * cxp - sp * cyp + (p1.x + p2.x) * 0.5f;
  const float cy = sp * cxp + cp * cyp + (p1.y + p2.y) * 0.5f;
  const Vec2 u{(x1 - cxp) / rx, (y1 - cyp) / ry};
  const Vec2 v{(-x1 - cxp) / rx, (-y1 - cyp) / ry};
  const float theta1 = std::atan2(u.y, u.x);
  float delta = std::atan2(Cross(u, v), Dot(u, v));
  // atan2 gives the turn within half a circle either way; a full turn is added or removed when its
  // sign disagrees with sweep. With sweep set, -90 degrees becomes 270.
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
    // A copy taken before cur moves, so that all points of a relative curve count from its
    // beginning: from (10, 10), "q 5 0 10 0" has its control point at (15, 10) and ends at (20,
    // 10).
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
        // Mirrors the previous control point through the current point, which must happen before
        // cur moves: control (15, 15) and cur (20, 10) give (25, 5). Without a quadratic curve
        // just before, the control point is cur itself.
        const Vec2 c = lastCommand == 'Q' ? cur * 2.f - lastControl : cur;
        cur = base + Vec2{v[0], v[1]};
        path.QuadTo(c, cur);
        lastControl = c;
        // Recorded as 'Q' so that a run of T commands keeps mirroring; the continue skips the
        // general update below, which would store 'T'.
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
        // The flags need their own reader, because Number would take "011" as eleven. The end
        // point lands in v[3] and v[4].
        if (!numbers(3) || !in.Flag(large) || !in.Flag(sweep) || !in.Number(v[3]) || !in.Number(v[4])) {
          return fail("bad arc");
        }
        const Vec2 to = base + Vec2{v[3], v[4]};
        // SvgArc only adds line points, so a contour must be open at cur first, for instance when
        // the arc follows a Z.
        if (path.contours.empty() || path.contours.back().closed) path.MoveTo(cur);
        SvgArc(path, cur, v[0], v[1], v[2], large, sweep, to);
        cur = to;
        break;
      }
      case 'Z':
        path.Close();
        cur = start;
        // Z reads no numbers, so keeping it as the command would loop for ever on a number after
        // it. Cleared, such a number fails with "expected a command".
        command = 0;
        lastCommand = 'Z';
        continue;
      default: return fail("unknown command");
    }
    lastCommand = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
  }
  return path;
}

}  // namespace glorvin
