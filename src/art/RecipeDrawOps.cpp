/*
 * Carries out the recipe operations that paint something themselves: fills, strokes, shadows,
 * gloss and sprites. Each one reads its members from the JSON first, then changes the painter's
 * opacity through a Scoped and makes a single painter call. A failed read returns false at once,
 * with the message already recorded by Fail or the reader that found the problem. The three shadow
 * operations differ only in the defaults they hand to CastShadow.
 */
#include <optional>
#include <string>

#include "art/RecipeInterpreter.h"

namespace glorvin {

// The shape comes first because a paint may hold gradients given in fractions of its bounds. Where
// is pushed only once "paint" is known to exist, so the message for a missing one points at the
// operation itself.
bool ArtRecipes::Interpreter::ShapeAndPaint(const json& op, Path& path, glorvin::Paint& paint) {
  if (!ShapeField(op, path, 0)) return false;
  const auto p = op.find("paint");
  if (p == op.end()) return Fail("missing \"paint\"");
  Where w(*this, "paint");
  return PaintOf(*p, path.Bounds(), paint);
}

bool ArtRecipes::Interpreter::FillOp(const json& op, float opacity, int) {
  Path path;
  glorvin::Paint paint;
  if (!ShapeAndPaint(op, path, paint)) return false;
  Scoped s(painter_, opacity);
  // The table of operations lets "width" through for a fill, so that it is turned down here with a
  // message of its own rather than as an unknown key.
  if (op.contains("width")) return Fail("a fill has no \"width\"");
  painter_.Fill(path, paint);
  return true;
}

bool ArtRecipes::Interpreter::StrokeOp(const json& op, float opacity, int) {
  Path path;
  glorvin::Paint paint;
  if (!ShapeAndPaint(op, path, paint)) return false;
  Scoped s(painter_, opacity);
  float width;
  // Returning here is fine after Scoped has saved the painter's state: its destructor restores it
  // on every way out.
  if (!NumField(op, "width", width)) return false;
  painter_.Stroke(path, width, paint);
  return true;
}

bool ArtRecipes::Interpreter::ShadowOp(const json& op, float opacity, int) {
  // With only a shape given, this paints black at 0.4 alpha, blur 6, offset (0, 4).
  return CastShadow(op, opacity, {Color{0, 0, 0, 0.4f}, 6.f, Vec2{0, 4}, false});
}

// A glow has no colour of its own: the recipe must give one.
bool ArtRecipes::Interpreter::GlowOp(const json& op, float opacity, int) {
  return CastShadow(op, opacity, {std::nullopt, 12.f, Vec2{0, 0}, false});
}

bool ArtRecipes::Interpreter::InnerShadowOp(const json& op, float opacity, int) {
  return CastShadow(op, opacity, {Color{0, 0, 0, 0.35f}, 6.f, Vec2{0, 3}, true});
}

// A default that is nullopt makes its member required, which is how a glow without "color" fails.
// "spread" is 0 for all three kinds unless given.
bool ArtRecipes::Interpreter::CastShadow(const json& op, float opacity, const ShadowDefaults& defaults) {
  Path path;
  if (!ShapeField(op, path, 0)) return false;
  Shadow sh;
  if (!ColorField(op, "color", sh.color, defaults.color) || !NumField(op, "blur", sh.blur, defaults.blur) ||
      !PointField(op, "offset", sh.offset, defaults.offset) || !NumField(op, "spread", sh.spread, 0.f)) {
    return false;
  }
  // Both ends are allowed. The check comes before the painter is touched, so a bad blur paints
  // nothing.
  if (sh.blur < 0 || sh.blur > 200) return Fail("blur is 0 to 200");
  Scoped s(painter_, opacity);
  if (defaults.inner) {
    painter_.InnerShadow(path, sh);
  } else {
    painter_.DropShadow(path, sh);
  }
  return true;
}

bool ArtRecipes::Interpreter::GlossOp(const json& op, float opacity, int) {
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

bool ArtRecipes::Interpreter::SpriteOp(const json& op, float opacity, int) {
  const auto n = op.find("name");
  if (n == op.end() || !n->is_string()) return Fail("missing \"name\"");
  RectF r;
  if (!RectField(op, "rect", r)) return false;
  // The source may be an empty function; that and a null result both end in the "not available"
  // message.
  const Image* img = sprites_ ? sprites_(n->get<std::string>()) : nullptr;
  if (!img) return Fail("sprite \"" + n->get<std::string>() + "\" is not available");
  Scoped s(painter_, opacity);
  painter_.DrawImage(*img, r);
  return true;
}

}  // namespace glorvin
