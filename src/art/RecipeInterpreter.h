#pragma once
// The interpreter walks a sprite's operations and paints them; on the first problem it stops
// with a message that says where the problem is ("ops[2].shape.radius: expected a number").
//
// Operations and shapes are chosen by name from two tables, OpKinds and ShapeKinds: each entry
// lists the keys its kind may hold and the member that draws or builds it. Those members live by
// family: reading values (RecipeValues.cpp), shapes (RecipeShapes.cpp), operations that draw
// (RecipeDrawOps.cpp) and operations that hold others (RecipeGroupOps.cpp).

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art/ArtRecipes.h"
#include "art/Painter.h"

namespace glorvin {

class ArtRecipes::Interpreter {
 public:
  using json = nlohmann::json;

  Interpreter(const ArtRecipes& recipes, const SpriteSource& sprites, Painter& painter)
      : recipes_(recipes), sprites_(sprites), painter_(painter) {}

  bool Ops(const json& ops, int depth);

  std::string error;

 private:
  static constexpr int MAX_DEPTH = 32;
  static constexpr int MAX_REPEAT = 10000;
  static constexpr int64_t MAX_OPERATIONS = 200000;
  // Each layer is a whole image: a few nested ones are plenty.
  static constexpr int MAX_LAYERS = 6;

  // An operation's kind: the keys it may hold besides "op" and "opacity", and what draws it.
  struct OpKind {
    std::vector<const char*> keys;
    bool (Interpreter::*draw)(const json& op, float opacity, int depth);
  };
  // A shape's type: the keys it may hold besides "type", "holes" and "transform", and what
  // builds its outline.
  struct ShapeKind {
    std::vector<const char*> keys;
    bool (Interpreter::*build)(const json& shape, Path& out, int depth);
  };
  using OpTable = std::map<std::string, OpKind, std::less<>>;
  using ShapeTable = std::map<std::string, ShapeKind, std::less<>>;
  static const OpTable& OpKinds();
  static const ShapeTable& ShapeKinds();

  // One step of the way to the part being read, for as long as it is read.
  struct Where {
    Where(Interpreter& it, std::string part) : it_(it) { it_.where_.push_back(std::move(part)); }
    ~Where() { it_.where_.pop_back(); }
    Interpreter& it_;
  };

  // Applies "opacity" of an operation for its duration.
  struct Scoped {
    Scoped(Painter& p, float opacity) : p_(p) {
      p_.Save();
      p_.SetOpacity(p_.Opacity() * opacity);
    }
    ~Scoped() { p_.Restore(); }
    Painter& p_;
  };

  // What a shadow looks like where its operation does not say.
  struct ShadowDefaults {
    std::optional<Color> color;
    float blur;
    Vec2 offset;
    bool inner;
  };

  bool Fail(const std::string& message);
  // `what` names the kind of object in the message ("for a circle").
  bool CheckKeys(const json& obj, std::span<const char* const> allowed, std::span<const char* const> alsoAllowed = {},
                 std::string_view what = {});
  bool CheckKeys(const json& obj, std::initializer_list<const char*> allowed);
  bool Op(const json& op, int depth);

  // Values of members (RecipeValues.cpp).
  bool Num(const json& j, float& out);
  // A member read by `read`, or `fallback` when it is absent (an error without one).
  template <class T, class Read>
  bool Field(const json& obj, const char* key, T& out, const std::optional<T>& fallback, Read read);
  bool NumField(const json& obj, const char* key, float& out, std::optional<float> fallback = std::nullopt);
  bool Numbers(const json& j, float* out, size_t n);
  bool PointOf(const json& j, Vec2& out);
  bool PointField(const json& obj, const char* key, Vec2& out, std::optional<Vec2> fallback = std::nullopt);
  bool RectField(const json& obj, const char* key, RectF& out);
  bool PointList(const json& obj, const char* key, std::vector<Vec2>& out);
  // A number or a [low, high] range.
  bool RangeField(const json& obj, const char* key, float& lo, float& hi, float fallback);
  bool ColorOf(const json& j, Color& out);
  bool ColorField(const json& obj, const char* key, Color& out, std::optional<Color> fallback);
  bool TransformOf(const json& j, Affine& out);
  bool OptionalTransform(const json& obj, Affine& out);
  bool Stops(const json& j, std::vector<GradientStop>& out);
  // `box` is the shape's bounds, for gradients given in fractions of it.
  bool PaintOf(const json& j, const RectF& box, glorvin::Paint& out);

  // Shapes (RecipeShapes.cpp).
  bool Shape(const json& j, Path& out, int depth);
  bool ShapeField(const json& op, Path& out, int depth);
  bool RectShape(const json& j, Path& out, int depth);
  bool RoundRectShape(const json& j, Path& out, int depth);
  bool CircleShape(const json& j, Path& out, int depth);
  bool EllipseShape(const json& j, Path& out, int depth);
  bool RingShape(const json& j, Path& out, int depth);
  bool PieShape(const json& j, Path& out, int depth);
  bool PolygonShape(const json& j, Path& out, int depth);
  bool PolylineShape(const json& j, Path& out, int depth);
  bool StarShape(const json& j, Path& out, int depth);
  bool RegularShape(const json& j, Path& out, int depth);
  bool SvgShape(const json& j, Path& out, int depth);
  bool UnionShape(const json& j, Path& out, int depth);

  // Operations that draw (RecipeDrawOps.cpp).
  bool FillOp(const json& op, float opacity, int depth);
  bool StrokeOp(const json& op, float opacity, int depth);
  bool ShapeAndPaint(const json& op, Path& path, glorvin::Paint& paint);
  bool ShadowOp(const json& op, float opacity, int depth);
  bool GlowOp(const json& op, float opacity, int depth);
  bool InnerShadowOp(const json& op, float opacity, int depth);
  bool CastShadow(const json& op, float opacity, const ShadowDefaults& defaults);
  bool GlossOp(const json& op, float opacity, int depth);
  bool SpriteOp(const json& op, float opacity, int depth);

  // Operations that hold others (RecipeGroupOps.cpp).
  bool ClipOp(const json& op, float opacity, int depth);
  bool GroupOp(const json& op, float opacity, int depth);
  bool RepeatOp(const json& op, float opacity, int depth);
  bool ScatterOp(const json& op, float opacity, int depth);
  bool UseOp(const json& op, float opacity, int depth);
  bool Children(const json& op, int depth);
  // Runs `body` under a transform; below full opacity through a layer so it fades as one.
  template <class Body>
  bool Grouped(const Affine& m, float opacity, Body body);
  // Replaces every string "$name" by the value of parameter `name`.
  static void Substitute(json& j, const json& values, std::string& missing);

  const ArtRecipes& recipes_;
  const SpriteSource& sprites_;
  Painter& painter_;
  std::vector<std::string> where_;
  int64_t opsRun_ = 0;
  int layers_ = 0;
};

}  // namespace glorvin
