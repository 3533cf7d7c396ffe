/*
 * Reads the typed values of a recipe out of JSON: numbers, points, rectangles, ranges, colours,
 * transforms and paints. Readers ending in Of take the value itself; those ending in Field look a
 * key up first, then use a fallback or fail when it is missing. Larger readers are built from the
 * smaller ones, so a wrong value deep inside a gradient or transform is reported where it is found
 * and false passes up through the callers. Outputs count only when the result is true.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "art/RecipeInterpreter.h"
#include "art/RecipeJson.h"

namespace glorvin {

using namespace recipe_detail;

bool ArtRecipes::Interpreter::Num(const json& j, float& out) {
  if (!j.is_number()) return Fail("expected a number, got " + Brief(j));
  out = j.get<float>();
  return true;
}

// The lookup shared by the number, point and colour fields; `read` is the member that converts the
// value. The fallback stands in only for a missing key: a key that is present with the wrong type,
// null included, still fails.
template <class T, class Read>
bool ArtRecipes::Interpreter::Field(const json& obj, const char* key, T& out, const std::optional<T>& fallback,
                                    Read read) {
  const auto it = obj.find(key);
  if (it == obj.end()) {
    if (fallback) {
      out = *fallback;
      return true;
    }
    return Fail(std::string("missing \"") + key + "\"");
  }
  Where w(*this, key);
  return (this->*read)(*it, out);
}

bool ArtRecipes::Interpreter::NumField(const json& obj, const char* key, float& out, std::optional<float> fallback) {
  return Field(obj, key, out, fallback, &Interpreter::Num);
}

bool ArtRecipes::Interpreter::Numbers(const json& j, float* out, size_t n) {
  // The count must match exactly: a point written with three numbers is an error, not cut to two.
  if (!j.is_array() || j.size() != n) return Fail("expected " + std::to_string(n) + " numbers, got " + Brief(j));
  for (size_t i = 0; i < n; ++i) {
    if (!Num(j[i], out[i])) return false;
  }
  return true;
}

bool ArtRecipes::Interpreter::PointOf(const json& j, Vec2& out) {
  // Read into a local array first, so `out` stays as it was unless both numbers are good.
  float v[2];
  if (!Numbers(j, v, 2)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ArtRecipes::Interpreter::PointField(const json& obj, const char* key, Vec2& out, std::optional<Vec2> fallback) {
  return Field(obj, key, out, fallback, &Interpreter::PointOf);
}

bool ArtRecipes::Interpreter::RectField(const json& obj, const char* key, RectF& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return Fail(std::string("missing \"") + key + "\"");
  Where w(*this, key);
  float v[4];
  if (!Numbers(*it, v, 4)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// Appends to `out` without clearing it. Two points are the least accepted, for polygons as well as
// polylines.
bool ArtRecipes::Interpreter::PointList(const json& obj, const char* key, std::vector<Vec2>& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return Fail(std::string("missing \"") + key + "\"");
  Where w(*this, key);
  if (!it->is_array() || it->size() < 2) return Fail("expected a list of at least two points");
  for (const auto& p : *it) {
    Vec2 v;
    if (!PointOf(p, v)) return false;
    out.push_back(v);
  }
  return true;
}

// Gives a low and a high end from one key: 5 makes both ends 5, [2, 8] makes them 2 and 8, and a
// missing key sets both to the fallback. A pair is taken in the order written.
bool ArtRecipes::Interpreter::RangeField(const json& obj, const char* key, float& lo, float& hi, float fallback) {
  const auto it = obj.find(key);
  if (it == obj.end()) {
    lo = hi = fallback;
    return true;
  }
  Where w(*this, key);
  if (it->is_number()) {
    lo = hi = it->get<float>();
    return true;
  }
  float v[2];
  if (!Numbers(*it, v, 2)) return false;
  lo = v[0];
  hi = v[1];
  return true;
}

bool ArtRecipes::Interpreter::ColorOf(const json& j, Color& out) {
  if (!j.is_string()) return Fail("expected a colour, got " + Brief(j));
  auto c = recipes_.ParseColor(j.get<std::string>());
  if (!c) return Fail(c.ErrorText());
  out = *c;
  return true;
}

bool ArtRecipes::Interpreter::ColorField(const json& obj, const char* key, Color& out, std::optional<Color> fallback) {
  return Field(obj, key, out, fallback, &Interpreter::ColorOf);
}

// Builds one matrix from the parts, applied to a point from right to left: "about" is moved to the
// origin, then come scale, skew and rotation, and last the way back plus "translate". With scale 2
// about [10, 0], the point (10, 0) stays put and (12, 0) goes to (14, 0).
bool ArtRecipes::Interpreter::TransformOf(const json& j, Affine& out) {
  if (!j.is_object()) return Fail("a transform is an object");
  if (!CheckKeys(j, {"translate", "rotate", "scale", "about", "skewX"})) return false;
  Vec2 translate, about;
  float rotate = 0, skew = 0;
  if (!PointField(j, "translate", translate, Vec2{}) || !PointField(j, "about", about, Vec2{}) ||
      !NumField(j, "rotate", rotate, 0.f) || !NumField(j, "skewX", skew, 0.f)) {
    return false;
  }
  Vec2 scale{1, 1};
  // Read by hand because it has two forms: one number scales both axes alike, a pair scales x and
  // y separately.
  if (const auto it = j.find("scale"); it != j.end()) {
    Where w(*this, "scale");
    if (it->is_number()) {
      scale = {it->get<float>(), it->get<float>()};
    } else if (!PointOf(*it, scale)) {
      return false;
    }
  }
  // The skew angle is in degrees; 45 gives a factor of about 1, so x shifts by as much as y.
  const Affine skewM{1, 0, std::tan(skew * 3.14159265f / 180.f), 1, 0, 0};
  out = Affine::Translate(translate.x + about.x, translate.y + about.y) * Affine::Rotate(rotate) * skewM *
        Affine::Scale(scale.x, scale.y) * Affine::Translate(-about.x, -about.y);
  return true;
}

bool ArtRecipes::Interpreter::OptionalTransform(const json& obj, Affine& out) {
  // Reset first, so a missing "transform" succeeds with the default Affine whatever the caller
  // passed in.
  out = Affine{};
  const auto it = obj.find("transform");
  if (it == obj.end()) return true;
  Where w(*this, "transform");
  return TransformOf(*it, out);
}

// Accepts bare colours, [offset, colour] pairs or a mix of both, and appends them in order.
bool ArtRecipes::Interpreter::Stops(const json& j, std::vector<GradientStop>& out) {
  Where w(*this, "stops");
  if (!j.is_array() || j.empty()) return Fail("expected a list of colour stops");
  for (size_t i = 0; i < j.size(); ++i) {
    Where wi(*this, "[" + std::to_string(i) + "]");
    GradientStop s;
    if (j[i].is_string()) {
      // A bare colour gets its offset from its place in the list: three entries sit at 0, 0.5 and
      // 1. A lone entry gets 0, which avoids dividing by zero.
      s.offset = j.size() == 1 ? 0.f : static_cast<float>(i) / static_cast<float>(j.size() - 1);
      if (!ColorOf(j[i], s.color)) return false;
    } else if (j[i].is_array() && j[i].size() == 2) {
      if (!Num(j[i][0], s.offset) || !ColorOf(j[i][1], s.color)) return false;
    } else {
      return Fail("a stop is a colour or [offset, colour]");
    }
    // Equal offsets pass and make a hard edge. In a mix, a bare colour still goes by its index:
    // after a pair at 0.8 in second place, the third of four gets about 0.67 and fails.
    if (!out.empty() && s.offset < out.back().offset) return Fail("stops must not go backwards");
    out.push_back(s);
  }
  return true;
}

bool ArtRecipes::Interpreter::PaintOf(const json& j, const RectF& box, glorvin::Paint& out) {
  if (j.is_string()) {
    Color c;
    if (!ColorOf(j, c)) return false;
    out = glorvin::Paint::Solid(c);
    return true;
  }
  if (!j.is_object()) return Fail("a paint is a colour or a gradient object");
  // Maps the unit square onto the shape's box. The floor of 0.001 keeps the matrix invertible when
  // the box is flat, as for a horizontal line of height 0.
  const Affine boxSpace = Affine::Box(box.x, box.y, std::max(box.w, 1e-3f), std::max(box.h, 1e-3f));
  for (const char* shorthand : {"vertical", "horizontal"}) {
    if (const auto it = j.find(shorthand); it != j.end()) {
      // The shorthand must be the only key, apart from notes; "units" makes no sense beside it, as
      // it is always laid out in the box.
      if (!CheckKeys(j, {shorthand})) return false;
      std::vector<GradientStop> stops;
      if (!Stops(*it, stops)) return false;
      const bool vertical = std::string(shorthand) == "vertical";
      // Runs from 0 to 1 down or across the unit square, which boxSpace then stretches over the
      // box.
      out = glorvin::Paint::Linear({0, 0}, vertical ? Vec2{0, 1} : Vec2{1, 0}, std::move(stops));
      out.space = boxSpace;
      return true;
    }
  }
  if (!CheckKeys(j, {"linear", "radial", "stops", "units"})) return false;
  std::vector<GradientStop> stops;
  const auto st = j.find("stops");
  if (st == j.end()) return Fail("a gradient needs \"stops\"");
  if (!Stops(*st, stops)) return false;
  if (const auto it = j.find("linear"); it != j.end()) {
    Where w(*this, "linear");
    if (!it->is_array() || it->size() != 2) return Fail("linear is [[x0, y0], [x1, y1]]");
    Vec2 a, b;
    if (!PointOf((*it)[0], a) || !PointOf((*it)[1], b)) return false;
    out = glorvin::Paint::Linear(a, b, std::move(stops));
  } else if (const auto it2 = j.find("radial"); it2 != j.end()) {
    Where w(*this, "radial");
    float v[3];
    if (!Numbers(*it2, v, 3)) return false;
    out = glorvin::Paint::Radial({v[0], v[1]}, v[2], std::move(stops));
  } else {
    return Fail("a gradient is \"linear\", \"radial\", \"vertical\" or \"horizontal\"");
  }
  // Has to follow the branches above, since each assigns a whole new paint and would wipe the
  // space. Without "units", or with "user", the space is left as the paint was made.
  if (const auto u = j.find("units"); u != j.end()) {
    if (*u == "box") {
      out.space = boxSpace;
    } else if (*u != "user") {
      return Fail("units are \"user\" or \"box\"");
    }
  }
  return true;
}

}  // namespace glorvin
