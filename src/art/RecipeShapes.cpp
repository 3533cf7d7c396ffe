/*
 * Turns the JSON description of a shape into a Path. Shape looks the "type" up in a table that
 * gives the keys the kind accepts and the member that builds it, checks the keys, calls the
 * builder, then cuts the holes and applies the transform. Holes and union members go through Shape
 * again one level deeper, which is how nesting is bounded. A false result from a field reader or a
 * nested shape ends the whole build, and the path is then not to be used.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art/RecipeInterpreter.h"

namespace glorvin {

// Built once, on the first call. Shape hands a row's keys to CheckKeys before the builder runs, so
// a builder that starts to read another key needs that key in its row as well.
const ArtRecipes::Interpreter::ShapeTable& ArtRecipes::Interpreter::ShapeKinds() {
  static const ShapeTable table = {
      {"rect", {{"rect"}, &Interpreter::RectShape}},
      {"roundRect", {{"rect", "radius"}, &Interpreter::RoundRectShape}},
      {"circle", {{"center", "radius"}, &Interpreter::CircleShape}},
      {"ellipse", {{"center", "radii"}, &Interpreter::EllipseShape}},
      {"ring", {{"center", "outer", "inner", "from", "to"}, &Interpreter::RingShape}},
      {"pie", {{"center", "radius", "from", "to"}, &Interpreter::PieShape}},
      {"polygon", {{"points"}, &Interpreter::PolygonShape}},
      {"polyline", {{"points"}, &Interpreter::PolylineShape}},
      {"star", {{"center", "points", "outer", "inner", "rotation", "roundness"}, &Interpreter::StarShape}},
      {"regular", {{"center", "sides", "radius", "rotation"}, &Interpreter::RegularShape}},
      {"path", {{"d"}, &Interpreter::SvgShape}},
      {"union", {{"shapes"}, &Interpreter::UnionShape}},
  };
  return table;
}

bool ArtRecipes::Interpreter::Shape(const json& j, Path& out, int depth) {
  // Keys that Shape handles itself, accepted for each kind on top of its own row.
  static constexpr const char* EVERY_SHAPE[] = {"type", "holes", "transform"};
  if (!j.is_object()) return Fail("a shape is an object");
  // Each hole or union member adds one to the depth, so a deeply nested recipe ends in an error
  // instead of exhausting the stack.
  if (depth > MAX_DEPTH) return Fail("shapes nested too deep");
  const auto t = j.find("type");
  if (t == j.end() || !t->is_string()) return Fail("a shape needs a \"type\"");
  const std::string& type = t->get_ref<const std::string&>();
  const auto kind = ShapeKinds().find(type);
  if (kind == ShapeKinds().end()) return Fail("unknown shape type \"" + type + "\"");
  if (!CheckKeys(j, kind->second.keys, EVERY_SHAPE, type)) return false;
  if (!(this->*kind->second.build)(j, out, depth)) return false;
  if (const auto h = j.find("holes"); h != j.end()) {
    Where w(*this, "holes");
    if (!h->is_array()) return Fail("\"holes\" is a list of shapes");
    // The holes are gathered into one path first, so that the outline is cut once with all of
    // them.
    Path holes;
    for (size_t i = 0; i < h->size(); ++i) {
      Where wi(*this, "[" + std::to_string(i) + "]");
      Path part;
      if (!Shape((*h)[i], part, depth + 1)) return false;
      holes.Append(part);
    }
    out = Path::WithHoles(out, holes);
  }
  // The transform comes after the holes: they are written in the same coordinates as the outline
  // and move, turn and scale with it.
  Affine m;
  if (!OptionalTransform(j, m)) return false;
  if (j.contains("transform")) out = out.Transformed(m);
  return true;
}

// Passes the depth on unchanged: reaching a shape through an operation's field is not a level of
// nesting by itself.
bool ArtRecipes::Interpreter::ShapeField(const json& op, Path& out, int depth) {
  const auto it = op.find("shape");
  if (it == op.end()) return Fail("missing \"shape\"");
  Where w(*this, "shape");
  return Shape(*it, out, depth);
}

bool ArtRecipes::Interpreter::RectShape(const json& j, Path& out, int) {
  RectF r;
  if (!RectField(j, "rect", r)) return false;
  out = Path::Rect(r.x, r.y, r.w, r.h);
  return true;
}

bool ArtRecipes::Interpreter::RoundRectShape(const json& j, Path& out, int) {
  RectF r;
  if (!RectField(j, "rect", r)) return false;
  // A single number is used for all four corners, so 8 gives 8, 8, 8, 8. A list must hold exactly
  // four numbers, which go to RoundedRect in the order written.
  float rad[4] = {0, 0, 0, 0};
  const auto it = j.find("radius");
  if (it == j.end()) return Fail("missing \"radius\"");
  Where w(*this, "radius");
  if (it->is_number()) {
    std::fill(rad, rad + 4, it->get<float>());
  } else if (!Numbers(*it, rad, 4)) {
    return false;
  }
  out = Path::RoundedRect(r.x, r.y, r.w, r.h, rad[0], rad[1], rad[2], rad[3]);
  return true;
}

bool ArtRecipes::Interpreter::CircleShape(const json& j, Path& out, int) {
  Vec2 c;
  float r;
  if (!PointField(j, "center", c) || !NumField(j, "radius", r)) return false;
  out = Path::Circle(c, r);
  return true;
}

// The radii are read as a point: [30, 20] means 30 along x and 20 along y.
bool ArtRecipes::Interpreter::EllipseShape(const json& j, Path& out, int) {
  Vec2 c, r;
  if (!PointField(j, "center", c) || !PointField(j, "radii", r)) return false;
  out = Path::Ellipse(c, r.x, r.y);
  return true;
}

// Without "from" and "to" the angles are 0 and 360, the full ring. PieShape gives them no
// fallback, so a pie must name both.
bool ArtRecipes::Interpreter::RingShape(const json& j, Path& out, int) {
  Vec2 c;
  float outer, inner, from, to;
  if (!PointField(j, "center", c) || !NumField(j, "outer", outer) || !NumField(j, "inner", inner) ||
      !NumField(j, "from", from, 0.f) || !NumField(j, "to", to, 360.f)) {
    return false;
  }
  out = Path::Ring(c, outer, inner, from, to);
  return true;
}

bool ArtRecipes::Interpreter::PieShape(const json& j, Path& out, int) {
  Vec2 c;
  float r, from, to;
  if (!PointField(j, "center", c) || !NumField(j, "radius", r) || !NumField(j, "from", from) ||
      !NumField(j, "to", to)) {
    return false;
  }
  out = Path::Pie(c, r, from, to);
  return true;
}

bool ArtRecipes::Interpreter::PolygonShape(const json& j, Path& out, int) {
  std::vector<Vec2> pts;
  if (!PointList(j, "points", pts)) return false;
  out = Path::Polygon(pts);
  return true;
}

bool ArtRecipes::Interpreter::PolylineShape(const json& j, Path& out, int) {
  std::vector<Vec2> pts;
  if (!PointList(j, "points", pts)) return false;
  out = Path::Polyline(pts);
  return true;
}

bool ArtRecipes::Interpreter::StarShape(const json& j, Path& out, int) {
  Vec2 c;
  float points, outer, inner, rotation, roundness;
  if (!PointField(j, "center", c) || !NumField(j, "points", points, 5.f) || !NumField(j, "outer", outer) ||
      !NumField(j, "inner", inner) || !NumField(j, "rotation", rotation, 0.f) ||
      !NumField(j, "roundness", roundness, 0.f)) {
    return false;
  }
  // Tested before the cast, which keeps the conversion to int in range. A fraction is cut off: 5.9
  // makes five points.
  if (points < 2 || points > 100) return Fail("a star has 2 to 100 points");
  out = Path::Star(c, static_cast<int>(points), outer, inner, rotation, roundness);
  return true;
}

bool ArtRecipes::Interpreter::RegularShape(const json& j, Path& out, int) {
  Vec2 c;
  float sides, radius, rotation;
  if (!PointField(j, "center", c) || !NumField(j, "sides", sides) || !NumField(j, "radius", radius) ||
      !NumField(j, "rotation", rotation, 0.f)) {
    return false;
  }
  if (sides < 3 || sides > 100) return Fail("a regular polygon has 3 to 100 sides");
  std::vector<Vec2> pts;
  const int n = static_cast<int>(sides);
  for (int i = 0; i < n; ++i) {
    // Corners are spread evenly from -90 degrees. With four sides, radius 10, no rotation and the
    // centre at the origin, they fall at (0, -10), (10, 0), (0, 10) and (-10, 0), so the first one
    // lies straight towards smaller y.
    const float a = (-90.f + rotation + 360.f * static_cast<float>(i) / static_cast<float>(n)) * 3.14159265f / 180.f;
    pts.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
  }
  out = Path::Polygon(pts);
  return true;
}

bool ArtRecipes::Interpreter::SvgShape(const json& j, Path& out, int) {
  const auto d = j.find("d");
  if (d == j.end() || !d->is_string()) return Fail("a path needs \"d\" text");
  auto p = Path::FromSvg(d->get<std::string>());
  // The parser's own message becomes the recipe error, so a bad path text is reported with its
  // cause.
  if (!p) return Fail(p.ErrorText());
  out = std::move(*p);
  return true;
}

// Adds to `out` rather than replacing it, so callers hand in an empty path, as the nested calls
// here do. An empty list succeeds and adds nothing.
bool ArtRecipes::Interpreter::UnionShape(const json& j, Path& out, int depth) {
  const auto s = j.find("shapes");
  if (s == j.end() || !s->is_array()) return Fail("a union needs a list of \"shapes\"");
  for (size_t i = 0; i < s->size(); ++i) {
    Where w(*this, "shapes[" + std::to_string(i) + "]");
    Path part;
    if (!Shape((*s)[i], part, depth + 1)) return false;
    out.Append(part);
  }
  return true;
}

}  // namespace glorvin
