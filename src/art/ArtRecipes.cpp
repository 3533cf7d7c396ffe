#include "art/ArtRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace glorvin {

using nlohmann::json;

namespace {

constexpr int MAX_DEPTH = 32;
constexpr int MAX_SIZE = 4096;
constexpr int MAX_REPEAT = 10000;
constexpr int64_t MAX_OPERATIONS = 200000;
constexpr int MAX_LAYERS = 6;

std::string Brief(const json& j) {
  std::string s = j.dump();
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

bool IsComment(const std::string& key) { return key == "comment" || (!key.empty() && key[0] == '_'); }

// Keys an object may hold; anything else is a typo worth reporting.
std::string UnknownKey(const json& obj, std::initializer_list<const char*> allowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (IsComment(it.key())) continue;
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) return it.key();
  }
  return {};
}

// Deterministic randomness for "scatter": art must look the same on every run.
struct SplitMix {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uniform(float lo, float hi) {
    const float u = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
    return lo + (hi - lo) * u;
  }
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Result<Color> ArtRecipes::ParseColor(std::string_view text) const {
  std::string_view body = text;
  float alphaScale = 1;
  if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
    body = text.substr(0, slash);
    const std::string a(text.substr(slash + 1));
    char* end = nullptr;
    alphaScale = std::strtof(a.c_str(), &end);
    if (a.empty() || end != a.c_str() + a.size()) return MakeError("bad alpha in colour '" + std::string(text) + "'");
  }
  Color c;
  if (body == "white") {
    c = {1, 1, 1, 1};
  } else if (body == "black") {
    c = {0, 0, 0, 1};
  } else if (body == "transparent") {
    c = {1, 1, 1, 0};
  } else if (!body.empty() && body[0] == '@') {
    const auto it = palette_.find(body.substr(1));
    if (it == palette_.end()) return MakeError("unknown palette colour '" + std::string(body) + "'");
    auto inner = ParseColor(it->second);
    if (!inner) return inner;
    c = *inner;
  } else if (!body.empty() && body[0] == '#') {
    const std::string_view hex = body.substr(1);
    std::vector<int> d;
    for (char ch : hex) {
      const int v = HexDigit(ch);
      if (v < 0) return MakeError("bad colour '" + std::string(text) + "'");
      d.push_back(v);
    }
    auto byte = [&](size_t i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.f; };
    if (d.size() == 3 || d.size() == 4) {
      c = {d[0] / 15.f, d[1] / 15.f, d[2] / 15.f, d.size() == 4 ? d[3] / 15.f : 1.f};
    } else if (d.size() == 6 || d.size() == 8) {
      c = {byte(0), byte(2), byte(4), d.size() == 8 ? byte(6) : 1.f};
    } else {
      return MakeError("bad colour '" + std::string(text) + "'");
    }
  } else {
    return MakeError("bad colour '" + std::string(text) + "'");
  }
  c.a = std::clamp(c.a * alphaScale, 0.f, 1.f);
  return c;
}

// ---------------------------------------------------------------------------------------------
// The interpreter walks a sprite's operations and paints them; on the first problem it stops
// with a message that says where the problem is.

class ArtRecipes::Interpreter {
 public:
  Interpreter(const ArtRecipes& recipes, const SpriteSource& sprites, Painter& painter)
      : recipes_(recipes), sprites_(sprites), painter_(painter) {}

  bool Ops(const json& ops, int depth) {
    if (!ops.is_array()) return Fail("\"ops\" must be a list");
    if (depth > MAX_DEPTH) return Fail("operations nested too deep");
    for (size_t i = 0; i < ops.size(); ++i) {
      Where w(*this, "ops[" + std::to_string(i) + "]");
      if (!Op(ops[i], depth)) return false;
    }
    return true;
  }

  std::string error;

 private:
  struct Where {
    Where(Interpreter& it, std::string part) : it_(it) { it_.where_.push_back(std::move(part)); }
    ~Where() { it_.where_.pop_back(); }
    Interpreter& it_;
  };

  bool Fail(const std::string& message) {
    if (!error.empty()) return false;
    std::string where;
    for (const auto& part : where_) {
      if (!where.empty() && part[0] != '[') where += '.';
      where += part;
    }
    error = where.empty() ? message : where + ": " + message;
    return false;
  }

  bool CheckKeys(const json& obj, std::initializer_list<const char*> allowed) {
    const std::string bad = UnknownKey(obj, allowed);
    return bad.empty() || Fail("unknown key \"" + bad + "\"");
  }

  bool Num(const json& j, float& out) {
    if (!j.is_number()) return Fail("expected a number, got " + Brief(j));
    out = j.get<float>();
    return true;
  }
  // A member read by `read`, or `fallback` when it is absent (an error without one).
  template <class T, class Read>
  bool Field(const json& obj, const char* key, T& out, const std::optional<T>& fallback, Read read) {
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
  bool NumField(const json& obj, const char* key, float& out, std::optional<float> fallback = std::nullopt) {
    return Field(obj, key, out, fallback, &Interpreter::Num);
  }
  bool Numbers(const json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return Fail("expected " + std::to_string(n) + " numbers, got " + Brief(j));
    for (size_t i = 0; i < n; ++i) {
      if (!Num(j[i], out[i])) return false;
    }
    return true;
  }
  bool PointOf(const json& j, Vec2& out) {
    float v[2];
    if (!Numbers(j, v, 2)) return false;
    out = {v[0], v[1]};
    return true;
  }
  bool PointField(const json& obj, const char* key, Vec2& out, std::optional<Vec2> fallback = std::nullopt) {
    return Field(obj, key, out, fallback, &Interpreter::PointOf);
  }
  bool RectField(const json& obj, const char* key, RectF& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return Fail(std::string("missing \"") + key + "\"");
    Where w(*this, key);
    float v[4];
    if (!Numbers(*it, v, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  bool PointList(const json& obj, const char* key, std::vector<Vec2>& out) {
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
  // A number or a [low, high] range.
  bool RangeField(const json& obj, const char* key, float& lo, float& hi, float fallback) {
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

  bool ColorOf(const json& j, Color& out) {
    if (!j.is_string()) return Fail("expected a colour, got " + Brief(j));
    auto c = recipes_.ParseColor(j.get<std::string>());
    if (!c) return Fail(c.ErrorText());
    out = *c;
    return true;
  }
  bool ColorField(const json& obj, const char* key, Color& out, std::optional<Color> fallback) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
      if (fallback) {
        out = *fallback;
        return true;
      }
      return Fail(std::string("missing \"") + key + "\"");
    }
    Where w(*this, key);
    return ColorOf(*it, out);
  }

  bool TransformOf(const json& j, Affine& out) {
    if (!j.is_object()) return Fail("a transform is an object");
    if (!CheckKeys(j, {"translate", "rotate", "scale", "about", "skewX"})) return false;
    Vec2 translate, about;
    float rotate = 0, skew = 0;
    if (!PointField(j, "translate", translate, Vec2{}) || !PointField(j, "about", about, Vec2{}) ||
        !NumField(j, "rotate", rotate, 0.f) || !NumField(j, "skewX", skew, 0.f)) {
      return false;
    }
    Vec2 scale{1, 1};
    if (const auto it = j.find("scale"); it != j.end()) {
      Where w(*this, "scale");
      if (it->is_number()) {
        scale = {it->get<float>(), it->get<float>()};
      } else if (!PointOf(*it, scale)) {
        return false;
      }
    }
    const Affine skewM{1, 0, std::tan(skew * 3.14159265f / 180.f), 1, 0, 0};
    out = Affine::Translate(translate.x + about.x, translate.y + about.y) * Affine::Rotate(rotate) * skewM *
          Affine::Scale(scale.x, scale.y) * Affine::Translate(-about.x, -about.y);
    return true;
  }
  bool OptionalTransform(const json& obj, Affine& out) {
    out = Affine{};
    const auto it = obj.find("transform");
    if (it == obj.end()) return true;
    Where w(*this, "transform");
    return TransformOf(*it, out);
  }

  bool Stops(const json& j, std::vector<GradientStop>& out) {
    Where w(*this, "stops");
    if (!j.is_array() || j.empty()) return Fail("expected a list of colour stops");
    for (size_t i = 0; i < j.size(); ++i) {
      Where wi(*this, "[" + std::to_string(i) + "]");
      GradientStop s;
      if (j[i].is_string()) {
        s.offset = j.size() == 1 ? 0.f : static_cast<float>(i) / static_cast<float>(j.size() - 1);
        if (!ColorOf(j[i], s.color)) return false;
      } else if (j[i].is_array() && j[i].size() == 2) {
        if (!Num(j[i][0], s.offset) || !ColorOf(j[i][1], s.color)) return false;
      } else {
        return Fail("a stop is a colour or [offset, colour]");
      }
      if (!out.empty() && s.offset < out.back().offset) return Fail("stops must not go backwards");
      out.push_back(s);
    }
    return true;
  }

  // `box` is the shape's bounds, for gradients given in fractions of it.
  bool PaintOf(const json& j, const RectF& box, glorvin::Paint& out) {
    if (j.is_string()) {
      Color c;
      if (!ColorOf(j, c)) return false;
      out = glorvin::Paint::Solid(c);
      return true;
    }
    if (!j.is_object()) return Fail("a paint is a colour or a gradient object");
    const Affine boxSpace = Affine::Box(box.x, box.y, std::max(box.w, 1e-3f), std::max(box.h, 1e-3f));
    for (const char* shorthand : {"vertical", "horizontal"}) {
      if (const auto it = j.find(shorthand); it != j.end()) {
        if (!CheckKeys(j, {shorthand})) return false;
        std::vector<GradientStop> stops;
        if (!Stops(*it, stops)) return false;
        const bool vertical = std::string(shorthand) == "vertical";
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
    if (const auto u = j.find("units"); u != j.end()) {
      if (*u == "box") {
        out.space = boxSpace;
      } else if (*u != "user") {
        return Fail("units are \"user\" or \"box\"");
      }
    }
    return true;
  }

  bool Shape(const json& j, Path& out, int depth) {
    if (!j.is_object()) return Fail("a shape is an object");
    if (depth > MAX_DEPTH) return Fail("shapes nested too deep");
    const auto t = j.find("type");
    if (t == j.end() || !t->is_string()) return Fail("a shape needs a \"type\"");
    const std::string type = t->get<std::string>();
    auto keys = [&](std::initializer_list<const char*> own) {
      std::vector<const char*> all(own);
      for (const char* k : {"type", "holes", "transform"}) all.push_back(k);
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (IsComment(it.key())) continue;
        if (std::none_of(all.begin(), all.end(), [&](const char* k) { return it.key() == k; })) {
          return Fail("unknown key \"" + it.key() + "\" for a " + type);
        }
      }
      return true;
    };
    if (type == "rect") {
      RectF r;
      if (!keys({"rect"}) || !RectField(j, "rect", r)) return false;
      out = Path::Rect(r.x, r.y, r.w, r.h);
    } else if (type == "roundRect") {
      RectF r;
      if (!keys({"rect", "radius"}) || !RectField(j, "rect", r)) return false;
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
    } else if (type == "circle") {
      Vec2 c;
      float r;
      if (!keys({"center", "radius"}) || !PointField(j, "center", c) || !NumField(j, "radius", r)) return false;
      out = Path::Circle(c, r);
    } else if (type == "ellipse") {
      Vec2 c, r;
      if (!keys({"center", "radii"}) || !PointField(j, "center", c) || !PointField(j, "radii", r)) return false;
      out = Path::Ellipse(c, r.x, r.y);
    } else if (type == "ring") {
      Vec2 c;
      float outer, inner, from, to;
      if (!keys({"center", "outer", "inner", "from", "to"}) || !PointField(j, "center", c) ||
          !NumField(j, "outer", outer) || !NumField(j, "inner", inner) || !NumField(j, "from", from, 0.f) ||
          !NumField(j, "to", to, 360.f)) {
        return false;
      }
      out = Path::Ring(c, outer, inner, from, to);
    } else if (type == "pie") {
      Vec2 c;
      float r, from, to;
      if (!keys({"center", "radius", "from", "to"}) || !PointField(j, "center", c) || !NumField(j, "radius", r) ||
          !NumField(j, "from", from) || !NumField(j, "to", to)) {
        return false;
      }
      out = Path::Pie(c, r, from, to);
    } else if (type == "polygon" || type == "polyline") {
      std::vector<Vec2> pts;
      if (!keys({"points"}) || !PointList(j, "points", pts)) return false;
      out = type == "polygon" ? Path::Polygon(pts) : Path::Polyline(pts);
    } else if (type == "star") {
      Vec2 c;
      float points, outer, inner, rotation, roundness;
      if (!keys({"center", "points", "outer", "inner", "rotation", "roundness"}) || !PointField(j, "center", c) ||
          !NumField(j, "points", points, 5.f) || !NumField(j, "outer", outer) || !NumField(j, "inner", inner) ||
          !NumField(j, "rotation", rotation, 0.f) || !NumField(j, "roundness", roundness, 0.f)) {
        return false;
      }
      if (points < 2 || points > 100) return Fail("a star has 2 to 100 points");
      out = Path::Star(c, static_cast<int>(points), outer, inner, rotation, roundness);
    } else if (type == "regular") {
      Vec2 c;
      float sides, radius, rotation;
      if (!keys({"center", "sides", "radius", "rotation"}) || !PointField(j, "center", c) ||
          !NumField(j, "sides", sides) || !NumField(j, "radius", radius) || !NumField(j, "rotation", rotation, 0.f)) {
        return false;
      }
      if (sides < 3 || sides > 100) return Fail("a regular polygon has 3 to 100 sides");
      std::vector<Vec2> pts;
      const int n = static_cast<int>(sides);
      for (int i = 0; i < n; ++i) {
        const float a =
            (-90.f + rotation + 360.f * static_cast<float>(i) / static_cast<float>(n)) * 3.14159265f / 180.f;
        pts.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
      }
      out = Path::Polygon(pts);
    } else if (type == "path") {
      if (!keys({"d"})) return false;
      const auto d = j.find("d");
      if (d == j.end() || !d->is_string()) return Fail("a path needs \"d\" text");
      auto p = Path::FromSvg(d->get<std::string>());
      if (!p) return Fail(p.ErrorText());
      out = std::move(*p);
    } else if (type == "union") {
      if (!keys({"shapes"})) return false;
      const auto s = j.find("shapes");
      if (s == j.end() || !s->is_array()) return Fail("a union needs a list of \"shapes\"");
      for (size_t i = 0; i < s->size(); ++i) {
        Where w(*this, "shapes[" + std::to_string(i) + "]");
        Path part;
        if (!Shape((*s)[i], part, depth + 1)) return false;
        out.Append(part);
      }
    } else {
      return Fail("unknown shape type \"" + type + "\"");
    }
    if (const auto h = j.find("holes"); h != j.end()) {
      Where w(*this, "holes");
      if (!h->is_array()) return Fail("\"holes\" is a list of shapes");
      Path holes;
      for (size_t i = 0; i < h->size(); ++i) {
        Where wi(*this, "[" + std::to_string(i) + "]");
        Path part;
        if (!Shape((*h)[i], part, depth + 1)) return false;
        holes.Append(part);
      }
      out = Path::WithHoles(out, holes);
    }
    Affine m;
    if (!OptionalTransform(j, m)) return false;
    if (j.contains("transform")) out = out.Transformed(m);
    return true;
  }

  bool ShapeField(const json& op, Path& out, int depth) {
    const auto it = op.find("shape");
    if (it == op.end()) return Fail("missing \"shape\"");
    Where w(*this, "shape");
    return Shape(*it, out, depth);
  }

  // Applies "opacity" of an operation for its duration.
  struct Scoped {
    Scoped(Painter& p, float opacity) : p_(p) {
      p_.Save();
      p_.SetOpacity(p_.Opacity() * opacity);
    }
    ~Scoped() { p_.Restore(); }
    Painter& p_;
  };

  bool Op(const json& op, int depth) {
    if (!op.is_object()) return Fail("an operation is an object");
    // Repeats inside repeats could otherwise keep a sprite painting for ever.
    if (++opsRun_ > MAX_OPERATIONS) return Fail("more than " + std::to_string(MAX_OPERATIONS) + " operations");
    const auto kindIt = op.find("op");
    if (kindIt == op.end() || !kindIt->is_string()) return Fail("an operation needs \"op\"");
    const std::string kind = kindIt->get<std::string>();
    float opacity = 1;
    if (!NumField(op, "opacity", opacity, 1.f)) return false;

    if (kind == "fill" || kind == "stroke") {
      if (!CheckKeys(op, {"op", "shape", "paint", "width", "opacity"})) return false;
      Path path;
      if (!ShapeField(op, path, 0)) return false;
      const auto p = op.find("paint");
      if (p == op.end()) return Fail("missing \"paint\"");
      glorvin::Paint paint;
      {
        Where w(*this, "paint");
        if (!PaintOf(*p, path.Bounds(), paint)) return false;
      }
      Scoped s(painter_, opacity);
      if (kind == "fill") {
        if (op.contains("width")) return Fail("a fill has no \"width\"");
        painter_.Fill(path, paint);
      } else {
        float width;
        if (!NumField(op, "width", width)) return false;
        painter_.Stroke(path, width, paint);
      }
      return true;
    }
    if (kind == "shadow" || kind == "glow" || kind == "innerShadow") {
      if (!CheckKeys(op, {"op", "shape", "color", "blur", "offset", "spread", "opacity"})) return false;
      Path path;
      if (!ShapeField(op, path, 0)) return false;
      Shadow sh;
      const bool inner = kind == "innerShadow";
      const Vec2 defOffset = kind == "glow" ? Vec2{0, 0} : (inner ? Vec2{0, 3} : Vec2{0, 4});
      const Color defColor = inner ? Color{0, 0, 0, 0.35f} : Color{0, 0, 0, 0.4f};
      if (!ColorField(op, "color", sh.color, kind == "glow" ? std::nullopt : std::optional<Color>(defColor)) ||
          !NumField(op, "blur", sh.blur, kind == "glow" ? 12.f : 6.f) ||
          !PointField(op, "offset", sh.offset, defOffset) || !NumField(op, "spread", sh.spread, 0.f)) {
        return false;
      }
      if (sh.blur < 0 || sh.blur > 200) return Fail("blur is 0 to 200");
      Scoped s(painter_, opacity);
      if (inner) {
        painter_.InnerShadow(path, sh);
      } else {
        painter_.DropShadow(path, sh);
      }
      return true;
    }
    if (kind == "gloss") {
      if (!CheckKeys(op, {"op", "shape", "alpha", "extent", "inset", "opacity"})) return false;
      Path path;
      float alpha, extent, inset;
      if (!ShapeField(op, path, 0) || !NumField(op, "alpha", alpha, 0.55f) || !NumField(op, "extent", extent, 0.5f) ||
          !NumField(op, "inset", inset, 0.f)) {
        return false;
      }
      Scoped s(painter_, opacity);
      painter_.Gloss(path, alpha, extent, inset);
      return true;
    }
    if (kind == "clip") {
      if (!CheckKeys(op, {"op", "shape", "ops", "opacity"})) return false;
      Path path;
      if (!ShapeField(op, path, 0)) return false;
      Scoped s(painter_, opacity);
      painter_.ClipTo(path);
      return Children(op, depth);
    }
    if (kind == "group") {
      if (!CheckKeys(op, {"op", "transform", "ops", "opacity"})) return false;
      Affine m;
      if (!OptionalTransform(op, m)) return false;
      return Grouped(m, opacity, [&] { return Children(op, depth); });
    }
    if (kind == "repeat") {
      if (!CheckKeys(op, {"op", "count", "step", "transform", "ops", "opacity"})) return false;
      float count;
      Affine first, step;
      if (!NumField(op, "count", count) || !OptionalTransform(op, first)) return false;
      if (count < 0 || count > MAX_REPEAT) return Fail("count is 0 to " + std::to_string(MAX_REPEAT));
      if (const auto it = op.find("step"); it != op.end()) {
        Where w(*this, "step");
        if (!TransformOf(*it, step)) return false;
      }
      return Grouped(first, opacity, [&] {
        Affine m;
        for (int i = 0; i < static_cast<int>(count); ++i) {
          painter_.Save();
          painter_.Concat(m);
          const bool ok = Children(op, depth);
          painter_.Restore();
          if (!ok) return false;
          m = m * step;
        }
        return true;
      });
    }
    if (kind == "scatter") return Scatter(op, opacity, depth);
    if (kind == "use") {
      if (!CheckKeys(op, {"op", "def", "with", "transform", "opacity"})) return false;
      const auto d = op.find("def");
      if (d == op.end() || !d->is_string()) return Fail("missing \"def\"");
      const auto def = recipes_.defs_.find(d->get<std::string>());
      if (def == recipes_.defs_.end()) return Fail("unknown def \"" + d->get<std::string>() + "\"");
      json values = def->second.params.is_object() ? def->second.params : json::object();
      if (const auto with = op.find("with"); with != op.end()) {
        if (!with->is_object()) return Fail("\"with\" is an object");
        for (auto it = with->begin(); it != with->end(); ++it) {
          if (!values.contains(it.key()))
            return Fail("def \"" + def->first + "\" has no parameter \"" + it.key() + "\"");
          values[it.key()] = *it;
        }
      }
      json ops = def->second.ops;
      std::string missing;
      Substitute(ops, values, missing);
      if (!missing.empty()) return Fail("def \"" + def->first + "\" uses unknown parameter \"$" + missing + "\"");
      Affine m;
      if (!OptionalTransform(op, m)) return false;
      Where w(*this, "def " + def->first);
      return Grouped(m, opacity, [&] { return Ops(ops, depth + 1); });
    }
    if (kind == "sprite") {
      if (!CheckKeys(op, {"op", "name", "rect", "opacity"})) return false;
      const auto n = op.find("name");
      if (n == op.end() || !n->is_string()) return Fail("missing \"name\"");
      RectF r;
      if (!RectField(op, "rect", r)) return false;
      const Image* img = sprites_ ? sprites_(n->get<std::string>()) : nullptr;
      if (!img) return Fail("sprite \"" + n->get<std::string>() + "\" is not available");
      Scoped s(painter_, opacity);
      painter_.DrawImage(*img, r);
      return true;
    }
    return Fail("unknown operation \"" + kind + "\"");
  }

  bool Children(const json& op, int depth) {
    const auto it = op.find("ops");
    if (it == op.end()) return Fail("missing \"ops\"");
    return Ops(*it, depth + 1);
  }

  // Runs `body` under a transform; below full opacity through a layer so it fades as one.
  template <class Body>
  bool Grouped(const Affine& m, float opacity, Body body) {
    const bool layer = opacity < 1;
    // Each layer is a whole image: a few nested ones are plenty.
    if (layer && layers_ >= MAX_LAYERS) return Fail("groups fading as one nest too deep");
    if (layer) {
      ++layers_;
      painter_.BeginLayer(opacity);
    } else {
      painter_.Save();
    }
    painter_.Concat(m);
    const bool ok = body();
    if (layer) {
      painter_.EndLayer();
      --layers_;
    } else {
      painter_.Restore();
    }
    return ok;
  }

  bool Scatter(const json& op, float opacity, int depth) {
    if (!CheckKeys(op, {"op", "seed", "count", "area", "scale", "rotate", "alpha", "minDistance", "ops", "variants",
                        "opacity"})) {
      return false;
    }
    float seed, count, minDistance, s0, s1, r0, r1, a0, a1;
    RectF area;
    if (!NumField(op, "seed", seed, 1.f) || !NumField(op, "count", count) || !RectField(op, "area", area) ||
        !NumField(op, "minDistance", minDistance, 0.f) || !RangeField(op, "scale", s0, s1, 1) ||
        !RangeField(op, "rotate", r0, r1, 0) || !RangeField(op, "alpha", a0, a1, 1)) {
      return false;
    }
    if (count < 0 || count > MAX_REPEAT) return Fail("count is 0 to " + std::to_string(MAX_REPEAT));
    std::vector<const json*> variants;
    if (const auto v = op.find("variants"); v != op.end()) {
      if (!v->is_array() || v->empty()) return Fail("\"variants\" is a list of operation lists");
      for (const auto& ops : *v) variants.push_back(&ops);
    } else if (const auto o = op.find("ops"); o != op.end()) {
      variants.push_back(&*o);
    } else {
      return Fail("missing \"ops\" or \"variants\"");
    }
    SplitMix rng{static_cast<uint64_t>(seed) * 7919u + 17u};
    std::vector<Vec2> placed;
    return Grouped(Affine{}, opacity, [&] {
      for (int i = 0; i < static_cast<int>(count); ++i) {
        Vec2 p;
        // Rejection sampling keeps points apart; after a few misses the last try is kept.
        for (int attempt = 0; attempt < 30; ++attempt) {
          p = {rng.Uniform(area.x, area.Right()), rng.Uniform(area.y, area.Bottom())};
          const bool clear =
              std::all_of(placed.begin(), placed.end(), [&](Vec2 q) { return (p - q).Length() >= minDistance; });
          if (clear) break;
        }
        placed.push_back(p);
        const float scale = rng.Uniform(s0, s1);
        const float rot = rng.Uniform(r0, r1);
        const float alpha = rng.Uniform(a0, a1);
        const json& ops = *variants[rng.Next() % variants.size()];
        painter_.Save();
        painter_.Concat(Affine::Translate(p.x, p.y) * Affine::Rotate(rot) * Affine::Scale(scale, scale));
        painter_.SetOpacity(painter_.Opacity() * alpha);
        Where w(*this, "instance " + std::to_string(i));
        const bool ok = Ops(ops, depth + 1);
        painter_.Restore();
        if (!ok) return false;
      }
      return true;
    });
  }

  // Replaces every string "$name" by the value of parameter `name`.
  static void Substitute(json& j, const json& values, std::string& missing) {
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s.size() > 1 && s[0] == '$') {
        const auto it = values.find(s.substr(1));
        if (it == values.end()) {
          if (missing.empty()) missing = s.substr(1);
        } else {
          j = *it;
        }
      }
    } else if (j.is_array() || j.is_object()) {
      for (auto& item : j) Substitute(item, values, missing);
    }
  }

  const ArtRecipes& recipes_;
  const SpriteSource& sprites_;
  Painter& painter_;
  std::vector<std::string> where_;
  int64_t opsRun_ = 0;
  int layers_ = 0;
};

// ---------------------------------------------------------------------------------------------

Result<void> ArtRecipes::AddText(std::string_view text, const std::string& fileName) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    return MakeError(fileName + ": " + e.what());
  }
  auto fail = [&](const std::string& message) { return MakeError(fileName + ": " + message); };
  if (!doc.is_object()) return fail("the file must hold an object");
  if (const std::string bad = UnknownKey(doc, {"palette", "defs", "sprites"}); !bad.empty()) {
    return fail("unknown key \"" + bad + "\"");
  }

  // Everything of one file is checked before anything of it is kept.
  std::map<std::string, std::string, std::less<>> palette;
  if (const auto p = doc.find("palette"); p != doc.end()) {
    if (!p->is_object()) return fail("\"palette\" must be an object");
    for (auto it = p->begin(); it != p->end(); ++it) {
      if (IsComment(it.key())) continue;
      if (!it->is_string()) return fail("palette colour \"" + it.key() + "\" must be a colour text");
      if (palette_.count(it.key())) return fail("palette colour \"" + it.key() + "\" is already defined");
      palette[it.key()] = it->get<std::string>();
    }
  }
  std::map<std::string, Def, std::less<>> defs;
  if (const auto d = doc.find("defs"); d != doc.end()) {
    if (!d->is_object()) return fail("\"defs\" must be an object");
    for (auto it = d->begin(); it != d->end(); ++it) {
      if (IsComment(it.key())) continue;
      if (defs_.count(it.key())) {
        return fail("def \"" + it.key() + "\" is already defined in " + defs_.find(it.key())->second.file);
      }
      Def def{fileName, json::object(), json::array()};
      if (it->is_array()) {
        def.ops = *it;
      } else if (it->is_object()) {
        if (const std::string bad = UnknownKey(*it, {"params", "ops"}); !bad.empty()) {
          return fail("def \"" + it.key() + "\": unknown key \"" + bad + "\"");
        }
        if (it->contains("params")) def.params = (*it)["params"];
        if (!def.params.is_object()) return fail("def \"" + it.key() + "\": \"params\" must be an object");
        if (!it->contains("ops") || !(*it)["ops"].is_array()) return fail("def \"" + it.key() + "\" needs \"ops\"");
        def.ops = (*it)["ops"];
      } else {
        return fail("def \"" + it.key() + "\" must be a list of operations or an object");
      }
      defs[it.key()] = std::move(def);
    }
  }
  std::map<std::string, ArtRecipe, std::less<>> recipes;
  if (const auto s = doc.find("sprites"); s != doc.end()) {
    if (!s->is_object()) return fail("\"sprites\" must be an object");
    for (auto it = s->begin(); it != s->end(); ++it) {
      const std::string& name = it.key();
      if (IsComment(name)) continue;
      auto bad = [&](const std::string& message) { return fail("sprite '" + name + "': " + message); };
      if (const auto old = recipes_.find(name); old != recipes_.end()) {
        return bad("already defined in " + old->second.file);
      }
      const json& entry = *it;
      if (!entry.is_object()) return bad("must be an object");
      if (const std::string key = UnknownKey(entry, {"size", "border", "viewBox", "ops"}); !key.empty()) {
        return bad("unknown key \"" + key + "\"");
      }
      ArtRecipe r;
      r.name = name;
      r.file = fileName;
      const auto size = entry.find("size");
      if (size == entry.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
          !(*size)[1].is_number_integer()) {
        return bad("\"size\" must be [width, height] in whole pixels");
      }
      r.width = (*size)[0].get<int>();
      r.height = (*size)[1].get<int>();
      if (r.width < 1 || r.height < 1 || r.width > MAX_SIZE || r.height > MAX_SIZE) {
        return bad("size must be 1 to " + std::to_string(MAX_SIZE) + " pixels each way");
      }
      if (const auto b = entry.find("border"); b != entry.end()) {
        if (b->is_number_integer()) {
          r.borderLeft = r.borderRight = r.borderTop = r.borderBottom = b->get<int>();
        } else if (b->is_object()) {
          if (const std::string key = UnknownKey(*b, {"left", "right", "top", "bottom"}); !key.empty()) {
            return bad("unknown border \"" + key + "\"");
          }
          for (auto [key, field] : {std::pair{"left", &r.borderLeft}, std::pair{"right", &r.borderRight},
                                    std::pair{"top", &r.borderTop}, std::pair{"bottom", &r.borderBottom}}) {
            if (const auto v = b->find(key); v != b->end()) {
              if (!v->is_number_integer()) return bad(std::string("border ") + key + " must be whole pixels");
              *field = v->get<int>();
            }
          }
        } else {
          return bad("\"border\" is a number or {left, right, top, bottom}");
        }
        if (r.borderLeft < 0 || r.borderRight < 0 || r.borderTop < 0 || r.borderBottom < 0 ||
            r.borderLeft + r.borderRight > r.width || r.borderTop + r.borderBottom > r.height) {
          return bad("9-slice borders must fit inside the size");
        }
      }
      if (const auto v = entry.find("viewBox"); v != entry.end()) {
        if (!v->is_array() || v->size() != 4 ||
            !std::all_of(v->begin(), v->end(), [](const json& x) { return x.is_number(); })) {
          return bad("\"viewBox\" is [x, y, width, height]");
        }
        RectF vb{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()};
        if (vb.Empty()) return bad("\"viewBox\" must have a positive size");
        r.viewBox = vb;
      }
      const auto ops = entry.find("ops");
      if (ops == entry.end() || !ops->is_array()) return bad("needs a list of \"ops\"");
      r.ops = *ops;
      recipes[name] = std::move(r);
    }
  }
  palette_.merge(palette);
  defs_.merge(defs);
  recipes_.merge(recipes);
  return {};
}

Result<void> ArtRecipes::AddFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return MakeError(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return AddText(text.str(), std::filesystem::path(path).filename().string());
}

std::vector<Error> ArtRecipes::LoadFolder(const std::string& folder) {
  std::vector<Error> errors;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec) {
    errors.push_back(MakeError(folder + ": " + ec.message()));
    return errors;
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    if (auto r = AddFile(f.string()); !r) errors.push_back(MakeError(r.ErrorText()));
  }
  return errors;
}

const ArtRecipe* ArtRecipes::Find(std::string_view name) const {
  const auto it = recipes_.find(name);
  return it == recipes_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArtRecipes::Names() const {
  std::vector<std::string> names;
  names.reserve(recipes_.size());
  for (const auto& [name, recipe] : recipes_) names.push_back(name);
  return names;
}

Result<Image> ArtRecipes::Paint(const ArtRecipe& recipe, const SpriteSource& sprites) const {
  Image image(recipe.width, recipe.height);
  std::string error;
  {
    Painter painter(image);
    if (recipe.viewBox) {
      const RectF& vb = *recipe.viewBox;
      painter.Concat(Affine::Scale(recipe.width / vb.w, recipe.height / vb.h) * Affine::Translate(-vb.x, -vb.y));
    }
    Interpreter interpreter(*this, sprites, painter);
    try {
      if (!interpreter.Ops(recipe.ops, 0)) error = interpreter.error;
    } catch (const json::exception& e) {
      error = e.what();
    }
  }
  if (!error.empty()) return MakeError(recipe.file + ": sprite '" + recipe.name + "': " + error);
  return image;
}

Result<Image> ArtRecipes::Paint(std::string_view name, const SpriteSource& sprites) const {
  const ArtRecipe* recipe = Find(name);
  if (!recipe) return MakeError("no art recipe named '" + std::string(name) + "'");
  return Paint(*recipe, sprites);
}

}  // namespace glorvin
