/*
 * Paints four recipes from one JSON text and compares a 64-bit hash of each image's bytes with a
 * stored value. The images come from a callback that paints a sprite when it is first asked for
 * and keeps it. The same callback is handed to the painter, so a recipe that draws other sprites
 * gets them from the same cache. The last recipe, pin/sheet, draws the other three, so a change in
 * one of them can show up in two checksums.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "art/ArtRecipes.h"

namespace glorvin {
namespace {

// Sprites that between them take every drawing path of the painter: gradients that change along a
// row and that do not, radial fills, strokes, drop shadows small and larger than their shape, cut
// by the image edge and by a clip, inner shadows, gloss, clips inside clips, groups fading as one
// layer (nested), scatter, and other sprites drawn at their own size, scaled, halved and rotated.
// Their pixels are pinned: painting the same recipe must keep giving the same bytes.
constexpr const char* RECIPES = R"({
  "palette": {"gold": "#f6c443", "deep": "#5a2d8c"},
  "sprites": {
    "pin/badge": {"size": [96, 96], "viewBox": [0, 0, 100, 100], "ops": [
      {"op": "shadow", "shape": {"type": "circle", "center": [50, 52], "radius": 40}, "blur": 5, "spread": 2},
      {"op": "fill", "shape": {"type": "circle", "center": [50, 50], "radius": 40},
       "paint": {"radial": [0.35, 0.3, 0.8], "units": "box", "stops": ["#fff6c0", "@gold", "#b8741a"]}},
      {"op": "stroke", "shape": {"type": "ring", "center": [50, 50], "outer": 40, "inner": 33}, "width": 2.5,
       "paint": "#7a4a10"},
      {"op": "innerShadow", "shape": {"type": "circle", "center": [50, 50], "radius": 33}, "blur": 4},
      {"op": "fill", "shape": {"type": "star", "center": [50, 52], "points": 5, "outer": 24, "inner": 11,
       "roundness": 0.3}, "paint": {"linear": [[30, 30], [70, 75]], "stops": ["#ffffff", "#e39b1b"]}},
      {"op": "gloss", "shape": {"type": "circle", "center": [50, 50], "radius": 40}, "inset": 3, "alpha": 0.5}
    ]},
    "pin/panel": {"size": [150, 90], "border": 20, "ops": [
      {"op": "glow", "shape": {"type": "roundRect", "rect": [-20, 10, 120, 60], "radius": 14}, "color": "#40e0ff",
       "blur": 30},
      {"op": "fill", "shape": {"type": "roundRect", "rect": [8, 8, 134, 74], "radius": [20, 6, 20, 6]},
       "paint": {"vertical": ["@deep", "#2a1050"]}},
      {"op": "fill", "shape": {"type": "rect", "rect": [8, 8, 134, 74], "holes": [
        {"type": "ellipse", "center": [75, 45], "radii": [50, 24]}]},
       "paint": {"horizontal": ["#ffffff/0.3", "transparent", "#ffffff/0.2"]}},
      {"op": "clip", "shape": {"type": "roundRect", "rect": [12, 12, 126, 66], "radius": 16}, "ops": [
        {"op": "clip", "shape": {"type": "pie", "center": [75, 45], "radius": 70, "from": 200, "to": 340}, "ops": [
          {"op": "fill", "shape": {"type": "rect", "rect": [0, 0, 150, 90]}, "paint": "#ff66aa/0.6"}]},
        {"op": "shadow", "shape": {"type": "rect", "rect": [-30, 50, 210, 60]}, "blur": 8, "offset": [0, -6]},
        {"op": "innerShadow", "shape": {"type": "roundRect", "rect": [12, 12, 126, 66], "radius": 16},
         "offset": [0, 5], "blur": 7, "color": "#000000/0.6"}]},
      {"op": "stroke", "shape": {"type": "path", "d": "M14 70 Q40 20 75 45 T136 30 A20 12 30 0 1 120 70"},
       "width": 3, "paint": "@gold"},
      {"op": "stroke", "shape": {"type": "polyline", "points": [[20, 20], [40, 30], [60, 18], [62, 19]]},
       "width": 5, "paint": "#ffffff/0.8"}
    ]},
    "pin/sparkles": {"size": [120, 80], "ops": [
      {"op": "fill", "shape": {"type": "rect", "rect": [0, 0, 120, 80]},
       "paint": {"linear": [[0, 0], [120, 30]], "stops": [[0, "#101040"], [0.6, "#3050a0"], [1, "#ff90c0/0.5"]]}},
      {"op": "shadow", "shape": {"type": "circle", "center": [20, 20], "radius": 9}, "blur": 0.9, "offset": [1, 1]},
      {"op": "shadow", "shape": {"type": "circle", "center": [112, 74], "radius": 14}, "blur": 3, "color": "#ffd000"},
      {"op": "scatter", "seed": 4, "count": 25, "area": [5, 5, 110, 70], "minDistance": 9, "scale": [0.5, 1.4],
       "rotate": [0, 90], "alpha": [0.4, 1], "variants": [
        [{"op": "fill", "shape": {"type": "star", "center": [0, 0], "points": 4, "outer": 6, "inner": 1.5},
          "paint": "#ffffff"}],
        [{"op": "fill", "shape": {"type": "circle", "center": [0, 0], "radius": 2.2}, "paint": "#ffe080"}]]},
      {"op": "group", "opacity": 0.6, "ops": [
        {"op": "repeat", "count": 6, "transform": {"translate": [60, 40]}, "step": {"rotate": 60}, "ops": [
          {"op": "fill", "shape": {"type": "regular", "center": [18, 0], "sides": 6, "radius": 9}, "paint": "#80ffb0"}]},
        {"op": "group", "opacity": 0.5, "transform": {"rotate": 15, "about": [60, 40], "skewX": 10}, "ops": [
          {"op": "fill", "shape": {"type": "rect", "rect": [30, 30, 60, 20]}, "paint": "#ff4040"}]}]}
    ]},
    "pin/sheet": {"size": [200, 120], "ops": [
      {"op": "fill", "shape": {"type": "rect", "rect": [0, 0, 200, 120]}, "paint": "#203040"},
      {"op": "sprite", "name": "pin/badge", "rect": [2, 2, 96, 96]},
      {"op": "sprite", "name": "pin/badge", "rect": [100.5, 10.25, 40, 40], "opacity": 0.8},
      {"op": "sprite", "name": "pin/panel", "rect": [100, 60, 97, 58]},
      {"op": "group", "transform": {"rotate": 25, "about": [160, 30]}, "ops": [
        {"op": "sprite", "name": "pin/sparkles", "rect": [130, 5, 60, 40]}]},
      {"op": "clip", "shape": {"type": "circle", "center": [50, 95], "radius": 30}, "ops": [
        {"op": "sprite", "name": "pin/sparkles", "rect": [20, 65, 120, 80]}]}
    ]}
  }
})";

// 64-bit FNV-1a over the bytes in order, so two swapped bytes that differ also change the result.
// Just the bytes go in: an image's width and height are not part of the hash. With no bytes the
// starting value comes back unchanged.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint8_t b : bytes) {
    // The XOR has to come before the multiplication; the other order is plain FNV-1 and gives
    // different sums. The product wraps modulo 2^64, which unsigned arithmetic guarantees and the
    // algorithm relies on.
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

TEST(ArtChecksum, PaintedPixelsStayExactlyTheSame) {
  ArtRecipes recipes;
  ASSERT_TRUE(recipes.AddText(RECIPES, "pinned.json")) << "the pinned recipes must read";
  // A std::map never moves its elements, so pointers handed out by the callback stay valid while
  // later sprites are added. std::less<> lets find() take a string_view without building a string.
  std::map<std::string, Image, std::less<>> painted;
  // The type is spelled out because the lambda names itself in its own body, which auto would not
  // allow. It captures the locals by reference and so must not outlive this test.
  ArtRecipes::SpriteSource source = [&](std::string_view name) -> const Image* {
    if (auto it = painted.find(name); it != painted.end()) return &it->second;
    auto image = recipes.Paint(name, source);
    // A failed paint gives null and is not cached. Its error text is dropped here, so the
    // assertion below can name just the sprite.
    return image ? &painted.emplace(std::string(name), std::move(*image)).first->second : nullptr;
  };
  struct Case {
    const char* name;
    uint64_t checksum;
  };
  // These values belong to the painter's present output. After an intended change of painting, the
  // new value can be taken from the failure message, which prints it in the same form as here.
  const Case cases[] = {
      {"pin/badge", 0xba7e9d4077e8f56dull},
      {"pin/panel", 0x664127d2c2cdded2ull},
      {"pin/sparkles", 0xccb71c2ef333ab06ull},
      {"pin/sheet", 0x8695fd5ab4d9a5d5ull},
  };
  for (const Case& c : cases) {
    // Asking the callback instead of the recipes directly fills the cache, so pin/sheet finds its
    // three sprites already painted.
    const Image* image = source(c.name);
    ASSERT_NE(image, nullptr) << c.name;
    char hex[32];
    // %016llx keeps leading zeros, so the text is 18 characters plus the terminator and fits the
    // buffer. The cast is needed because uint64_t is unsigned long on some platforms.
    std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(Fnv1a(image->rgba)));
    // EXPECT lets the loop go on, so one run shows the new values of every sprite that changed.
    EXPECT_EQ(Fnv1a(image->rgba), c.checksum) << c.name << " now paints as " << hex;
  }
}

}  // namespace
}  // namespace glorvin
