/*
 * Checks recipes from loading to pixels: the shipped art folder, the error texts, the colour forms
 * and what single operations paint. The shipped art is loaded and painted once, and its tests
 * share the result through static pointers. The other tests write small JSON texts, add them to an
 * ArtRecipes of their own and look at the error or at chosen pixels. Loading and painting fail
 * separately: AddText reports a broken file structure, while a wrong operation comes to light in
 * Paint.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "art/ArtRecipes.h"

namespace glorvin {
namespace {

// GLORVIN_SOURCE_DIR has to be defined as a string before this point, or the file does not
// compile.
const std::string ASSETS_ART = std::string(GLORVIN_SOURCE_DIR) + "/assets/Art";

// Looks at the alpha bytes alone, at 3, 7, 11 and so on, so a pixel with colour but zero alpha
// still counts as blank. An image without pixels is blank too.
bool Blank(const Image& img) {
  for (size_t i = 3; i < img.rgba.size(); i += 4) {
    if (img.rgba[i] != 0) return false;
  }
  return true;
}

// Resolves "sprite" operations from the same recipes, as the sprite library does.
struct Painted {
  // Held by reference, so the recipes must outlive this object.
  const ArtRecipes& recipes;
  // Get hands out pointers into this map. They survive later insertions because map elements do
  // not move.
  std::map<std::string, Image, std::less<>> cache;
  std::vector<std::string> errors;
  const Image* Get(std::string_view name) {
    if (auto it = cache.find(name); it != cache.end()) return &it->second;
    // Paint calls back into Get for a sprite that the recipe draws, so inner sprites are painted
    // and cached before the outer one is finished.
    auto img = recipes.Paint(name, [this](std::string_view n) { return Get(n); });
    if (!img) {
      // Failures are not cached: asking again for a broken sprite paints it again and adds its
      // message again.
      errors.push_back(img.ErrorText());
      return nullptr;
    }
    return &cache.emplace(std::string(name), std::move(*img)).first->second;
  }
};

// The shipped art, loaded and painted once for the tests that look at it.
class ArtRecipesShipped : public ::testing::Test {
 protected:
  // GoogleTest runs this once before the first test of the suite. It must be static, since each
  // test gets a fixture object of its own.
  static void SetUpTestSuite() {
    recipes_ = new ArtRecipes;
    // Load errors are kept instead of checked here, so that a test can report them one by one.
    loadErrors_ = new std::vector<Error>(recipes_->LoadFolder(ASSETS_ART));
    painted_ = new Painted{*recipes_, {}, {}};
    // Painting everything up front collects the paint errors before any test reads them.
    for (const std::string& name : recipes_->Names()) painted_->Get(name);
  }
  static void TearDownTestSuite() {
    // Goes first because it holds a reference to the recipes deleted last.
    delete painted_;
    delete loadErrors_;
    delete recipes_;
  }
  // Shared by the tests of this suite, so a change made by one would be seen by those that run
  // after it.
  static ArtRecipes* recipes_;
  static std::vector<Error>* loadErrors_;
  static Painted* painted_;
};
ArtRecipes* ArtRecipesShipped::recipes_ = nullptr;
std::vector<Error>* ArtRecipesShipped::loadErrors_ = nullptr;
Painted* ArtRecipesShipped::painted_ = nullptr;

TEST_F(ArtRecipesShipped, EveryRecipeLoadsAndPaintsItsDeclaredSize) {
  // ADD_FAILURE does not stop the test, so one run lists all the broken files and sprites.
  for (const auto& e : *loadErrors_) ADD_FAILURE() << e.message;
  for (const auto& e : painted_->errors) ADD_FAILURE() << e;
  // Without this an empty or misplaced folder would pass, as the loop below would have nothing to
  // check.
  ASSERT_GT(recipes_->Size(), 0u);
  for (const std::string& name : recipes_->Names()) {
    const ArtRecipe* r = recipes_->Find(name);
    ASSERT_NE(r, nullptr);
    const Image* img = painted_->Get(name);
    // A sprite that failed to paint already left its message during the suite's set-up, and the
    // loop above reported it.
    if (!img) continue;
    EXPECT_EQ(img->width, r->width) << name;
    EXPECT_EQ(img->height, r->height) << name;
    EXPECT_FALSE(Blank(*img)) << name << " paints nothing";
    // A 9-slice border must leave a middle to stretch, or the sprite cannot grow.
    EXPECT_LE(r->borderLeft + r->borderRight, r->width) << name;
    EXPECT_LE(r->borderTop + r->borderBottom, r->height) << name;
  }
}

// Looks up recipes by name without checking how they paint. A missing name does not end the test,
// so one run lists all the missing ones.
TEST_F(ArtRecipesShipped, TheGameFindsTheSpritesItAddressesByName) {
  std::vector<std::string> required = {
      "ui/panel_popup",      "ui/ribbon",         "ui/card_frame",    "ui/button_green",     "ui/button_orange",
      "ui/button_yellow",    "ui/button_blue",    "ui/button_red",    "ui/button_grey",      "ui/button_close",
      "ui/button_video",     "ui/progress_frame", "ui/progress_fill", "icon/coin",           "icon/cash",
      "icon/token",          "icon/video",        "icon/gift",        "icon/settings",       "icon/wallet",
      "icon/back",           "icon/lock",         "icon/clock",       "icon/check",          "icon/red_dot",
      "icon/star",           "icon/hand",         "icon/calendar",    "box/closed",          "box/open",
      "reward/coin_pile",    "reward/bill_stack", "particle/coin",    "particle/sparkle",    "particle/bill",
      "slot/machine",        "wheel/segment_a",   "wheel/segment_b",  "wheel/segment_last",  "wheel/pointer",
      "wheel/hub",           "lotto/ball_blue",   "lotto/ball_red",   "lotto/ball_blue_big", "lotto/ball_red_big",
      "lotto/ring_selected", "bg/main",           "bg/loading",       "logo/glorvin",        "signin/day",
      "guide/hand"};
  for (int k = 0; k < 9; ++k) required.push_back("slot/symbol" + std::to_string(k));
  // Themes count from 1 but their symbols from 0. Each theme adds seven names, from
  // "scratch/theme1/card" to "scratch/theme1/symbol4" for the first, which makes 70 in all.
  for (int theme = 1; theme <= 10; ++theme) {
    const std::string base = "scratch/theme" + std::to_string(theme) + "/";
    required.push_back(base + "card");
    required.push_back(base + "cover");
    for (int k = 0; k <= 4; ++k) required.push_back(base + "symbol" + std::to_string(k));
  }
  for (const auto& name : required) EXPECT_NE(recipes_->Find(name), nullptr) << name;
}

// Reduces each cover to its mean red, green and blue and compares every pair of themes by the
// summed channel differences.
TEST_F(ArtRecipesShipped, ThemesLookDifferent) {
  // Same-coloured cards (themes 3 and 7 share their card colour) must still differ in their art.
  auto meanColour = [](const Image& img) {
    double sum[3] = {0, 0, 0};
    // Steps over whole RGBA pixels and leaves alpha out, so the colour bytes of transparent pixels
    // weigh as much as those of opaque ones.
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
      for (int c = 0; c < 3; ++c) sum[c] += img.rgba[i + c];
    }
    const double n = static_cast<double>(img.rgba.size() / 4);
    return std::vector<double>{sum[0] / n, sum[1] / n, sum[2] / n};
  };
  std::vector<std::vector<double>> covers;
  for (int theme = 1; theme <= 10; ++theme) {
    const Image* img = painted_->Get("scratch/theme" + std::to_string(theme) + "/cover");
    // Has to stop the test: a skipped cover would shift the later ones, and index + 1 would no
    // longer be the theme number.
    ASSERT_NE(img, nullptr) << theme;
    covers.push_back(meanColour(*img));
  }
  for (size_t a = 0; a < covers.size(); ++a) {
    // Starting at a + 1 takes each pair once and never compares a cover with itself, 45 pairs for
    // ten themes.
    for (size_t b = a + 1; b < covers.size(); ++b) {
      double d = 0;
      // In steps of 0 to 255 per channel. Means of (100, 80, 60) and (104, 83, 66) give 4 + 3 + 6
      // = 13, just over the limit; a sum of exactly 12 fails.
      for (int c = 0; c < 3; ++c) d += std::abs(covers[a][c] - covers[b][c]);
      EXPECT_GT(d, 12) << "covers of themes " << a + 1 << " and " << b + 1 << " look alike";
    }
  }
}

struct BadFile {
  std::string name;
  std::string text;
  std::string mentions;  // part of the error text
};

// Each text must be refused by AddText itself, with an error that names the file and holds the
// expected words, and must leave no sprite behind.
TEST(ArtRecipesErrors, LoadingReportsTheFileAndSprite) {
  // In the case of the wide border, 30 + 20 = 50 does not fit a width of 40, though either side
  // alone would.
  const std::vector<BadFile> cases = {
      {"not json", R"({"sprites": {)", "bad.json"},
      {"no size", R"({"sprites": {"a/b": {"ops": []}}})", "sprite 'a/b'"},
      {"fractional size", R"({"sprites": {"a/b": {"size": [10.5, 4], "ops": []}}})", "whole pixels"},
      {"zero size", R"({"sprites": {"a/b": {"size": [0, 4], "ops": []}}})", "size must be"},
      {"border too wide", R"({"sprites": {"a/b": {"size": [40, 40], "border": {"left": 30, "right": 20}, "ops": []}}})",
       "borders must fit"},
      {"negative border", R"({"sprites": {"a/b": {"size": [40, 40], "border": -1, "ops": []}}})", "borders must fit"},
      {"unknown sprite key", R"({"sprites": {"a/b": {"size": [4, 4], "opz": []}}})", "unknown key \"opz\""},
      {"unknown top key", R"({"sprite": {}})", "unknown key \"sprite\""},
      {"ops not a list", R"({"sprites": {"a/b": {"size": [4, 4], "ops": {}}}})", "ops"},
      {"bad palette colour", R"({"palette": {"x": 5}})", "palette colour \"x\""},
  };
  for (const auto& c : cases) {
    // A new object per case, because the cases reuse the name a/b and the size check must count
    // this file alone.
    ArtRecipes recipes;
    auto r = recipes.AddText(c.text, "bad.json");
    ASSERT_FALSE(r.Ok()) << c.name;
    EXPECT_NE(r.ErrorText().find("bad.json"), std::string::npos) << c.name << ": " << r.ErrorText();
    EXPECT_NE(r.ErrorText().find(c.mentions), std::string::npos) << c.name << ": " << r.ErrorText();
    EXPECT_EQ(recipes.Size(), 0u) << c.name << ": a failed file keeps nothing";
  }
}

TEST(ArtRecipesErrors, NamesAreUniqueAcrossFiles) {
  ArtRecipes recipes;
  ASSERT_TRUE(
      recipes.AddText(R"({"sprites": {"a": {"size": [4, 4], "ops": []}}, "defs": {"d": []}})", "one.json").Ok());
  // The sprite is well formed, so the repeated name is what gets it refused. The error must point
  // to the file that had the name first.
  auto again = recipes.AddText(R"({"sprites": {"a": {"size": [4, 4], "ops": []}}})", "two.json");
  ASSERT_FALSE(again.Ok());
  EXPECT_NE(again.ErrorText().find("one.json"), std::string::npos) << again.ErrorText();
  // This file has no sprites, so the clash can come just from the def: those names are unique
  // across files as well.
  auto def = recipes.AddText(R"({"defs": {"d": []}})", "three.json");
  EXPECT_FALSE(def.Ok());
}

TEST(ArtRecipesErrors, PaintingReportsWhereTheOperationIsWrong) {
  struct Case {
    std::string name;
    std::string ops;
    std::string mentions;
  };
  // The two repeat cases meet different limits. A count of 1e9 is refused for itself, while two
  // nested counts of 10000 are expected to fail on their total, 10000 x 10000 = 100 million
  // groups.
  const std::vector<Case> cases = {
      {"unknown op", R"([{"op": "fil"}])", "ops[0]: unknown operation \"fil\""},
      {"unknown shape", R"([{"op": "fill", "shape": {"type": "blob"}, "paint": "#fff"}])",
       "ops[0].shape: unknown shape"},
      {"typo in a key",
       R"([{"op": "fill", "shape": {"type": "circle", "center": [1, 1], "radius": 1}, "paint": "#fff", "opactiy": 1}])",
       "unknown key \"opactiy\""},
      {"bad colour", R"([{"op": "fill", "shape": {"type": "rect", "rect": [0, 0, 4, 4]}, "paint": "#12"}])",
       "bad colour"},
      {"missing radius", R"([{"op": "fill", "shape": {"type": "circle", "center": [1, 1]}, "paint": "#fff"}])",
       "missing \"radius\""},
      {"nested position",
       R"([{"op": "group", "ops": [{"op": "fill", "shape": {"type": "rect", "rect": [0, 0]}, "paint": "#fff"}]}])",
       "ops[0].ops[0].shape.rect"},
      {"bad path", R"([{"op": "fill", "shape": {"type": "path", "d": "M 0 0 L 4"}, "paint": "#fff"}])", "path data"},
      {"unknown def", R"([{"op": "use", "def": "nope"}])", "unknown def \"nope\""},
      {"unknown parameter", R"([{"op": "use", "def": "dot", "with": {"colour": "#fff"}}])", "no parameter \"colour\""},
      {"missing sprite", R"([{"op": "sprite", "name": "elsewhere", "rect": [0, 0, 4, 4]}])",
       "\"elsewhere\" is not available"},
      {"stops backwards",
       R"([{"op": "fill", "shape": {"type": "rect", "rect": [0, 0, 4, 4]}, "paint": {"linear": [[0, 0], [4, 0]], "stops": [[0.8, "#fff"], [0.2, "#000"]]}}])",
       "backwards"},
      {"huge repeat", R"([{"op": "repeat", "count": 1e9, "ops": []}])", "count is"},
      {"repeats without end",
       R"([{"op": "repeat", "count": 10000, "ops": [{"op": "repeat", "count": 10000, "ops": [{"op": "group", "ops": []}]}]}])",
       "more than"},
      {"layers too deep",
       R"([{"op": "group", "opacity": 0.5, "ops": [{"op": "group", "opacity": 0.5, "ops": [{"op": "group", "opacity": 0.5, "ops": [{"op": "group", "opacity": 0.5, "ops": [{"op": "group", "opacity": 0.5, "ops": [{"op": "group", "opacity": 0.5, "ops": [{"op": "group", "opacity": 0.5, "ops": []}]}]}]}]}]}]}])",
       "nest too deep"},
  };
  for (const auto& c : cases) {
    ArtRecipes recipes;
    // Gives the "use" cases a def to find. Its parameter is "color", so passing "colour" must be
    // refused.
    ASSERT_TRUE(recipes.AddText(R"({"defs": {"dot": {"params": {"color": "#fff"}, "ops": []}}})", "defs.json").Ok());
    ASSERT_TRUE(recipes.AddText(R"({"sprites": {"test/s": {"size": [8, 8], "ops": )" + c.ops + "}}}", "case.json").Ok())
        << c.name;
    // No sprite source is passed, which is why the sprite "elsewhere" cannot be had.
    auto img = recipes.Paint("test/s");
    ASSERT_FALSE(img.Ok()) << c.name;
    // The painter must still know which file the sprite came from, although loading is long over.
    EXPECT_NE(img.ErrorText().find("case.json: sprite 'test/s'"), std::string::npos) << img.ErrorText();
    EXPECT_NE(img.ErrorText().find(c.mentions), std::string::npos) << c.name << ": " << img.ErrorText();
  }
}

TEST(ArtRecipesColors, ParsesEveryForm) {
  ArtRecipes recipes;
  ASSERT_TRUE(recipes.AddText(R"({"palette": {"gold": "#ffcc00"}})", "p.json").Ok());
  struct Case {
    std::string text;
    Color want;
  };
  // A short form's digit counts in fifteenths, so the 8 in #0008 is 8/15, while 80 in a long form
  // is 128/255. The part after a slash is the alpha. @gold reads the palette above, where cc is
  // 204/255 = 0.8. "transparent" is expected as white with zero alpha, not black.
  const Case good[] = {
      {"#fff", {1, 1, 1, 1}},
      {"#0008", {0, 0, 0, 8 / 15.f}},
      {"#ff8000", {1, 128 / 255.f, 0, 1}},
      {"#ff800080", {1, 128 / 255.f, 0, 128 / 255.f}},
      {"white/0.25", {1, 1, 1, 0.25f}},
      {"@gold", {1, 0.8f, 0, 1}},
      {"@gold/0.5", {1, 0.8f, 0, 0.5f}},
      {"transparent", {1, 1, 1, 0}},
  };
  for (const auto& c : good) {
    auto got = recipes.ParseColor(c.text);
    ASSERT_TRUE(got.Ok()) << c.text << ": " << got.ErrorText();
    // The tolerance lies below one 8-bit step, 1/255 or about 0.0039, so a channel that is off by
    // one still fails.
    EXPECT_NEAR(got->r, c.want.r, 1e-3f) << c.text;
    EXPECT_NEAR(got->g, c.want.g, 1e-3f) << c.text;
    EXPECT_NEAR(got->b, c.want.b, 1e-3f) << c.text;
    EXPECT_NEAR(got->a, c.want.a, 1e-3f) << c.text;
  }
  // Covers wrong digit counts, digits that are not hex, a bare name that is no known colour, a
  // name absent from the palette, and a slash without a number after it.
  for (const std::string bad : {"", "#", "#12", "#12345", "#ggg", "red", "@silver", "#fff/", "#fff/x"}) {
    EXPECT_FALSE(recipes.ParseColor(bad).Ok()) << bad;
  }
}

// A small fixture of recipes that exercises the operations' meaning by their pixels.
class ArtRecipesPaint : public ::testing::Test {
 protected:
  // Paints one sprite "s" from the given operations, with a def "dot" at hand. `extra` is pasted
  // straight after the size, so it must begin with a comma.
  Image Paint(const std::string& ops, int w = 40, int h = 40, const std::string& extra = "") {
    ArtRecipes recipes;
    const std::string text =
        R"({"defs": {"dot": {"params": {"c": "#ff0000", "r": 5}, "ops": [)"
        R"({"op": "fill", "shape": {"type": "circle", "center": [0, 0], "radius": "$r"}, "paint": "$c"}]}},)"
        R"( "sprites": {"s": {"size": [)" +
        std::to_string(w) + ", " + std::to_string(h) + "]" + extra + R"(, "ops": )" + ops + "}}}";
    auto added = recipes.AddText(text, "t.json");
    // ASSERT cannot be used in a function that returns a value, so failures are recorded and the
    // code runs on.
    EXPECT_TRUE(added.Ok()) << added.ErrorText();
    auto img = recipes.Paint("s");
    EXPECT_TRUE(img.Ok()) << img.ErrorText();
    // After a failure the caller still gets an image of the size it asked for, so its pixel reads
    // stay in range.
    return img.Ok() ? std::move(*img) : Image(w, h);
  }
  // Points into the image at red, green, blue and alpha in that order, so the image must outlive
  // the pointer.
  static const uint8_t* Px(const Image& img, int x, int y) { return img.Pixel(x, y); }
};

// The dot is centred on the origin and moved to (20, 20). Column 26 lies 6 to 7 pixels from the
// centre: inside radius 8, outside the default 5.
TEST_F(ArtRecipesPaint, DefParametersAreSubstituted) {
  const Image img =
      Paint(R"([{"op": "use", "def": "dot", "with": {"c": "#0000ff", "r": 8}, "transform": {"translate": [20, 20]}}])");
  EXPECT_EQ(Px(img, 20, 20)[2], 255);
  EXPECT_EQ(Px(img, 20, 20)[0], 0);
  EXPECT_EQ(Px(img, 26, 20)[3], 255);  // radius 8 reached, not the default 5
  const Image defaults = Paint(R"([{"op": "use", "def": "dot", "transform": {"translate": [20, 20]}}])");
  EXPECT_EQ(Px(defaults, 20, 20)[0], 255);
  EXPECT_EQ(Px(defaults, 26, 20)[3], 0);
}

// The first copy stays in place, so the squares cover columns 2-7, 14-19 and 26-31. Column 38 is
// where a fourth would begin, which shows that the count is kept.
TEST_F(ArtRecipesPaint, RepeatAppliesItsStepEachTime) {
  const Image img = Paint(R"([{"op": "repeat", "count": 3, "step": {"translate": [12, 0]}, "ops": [)"
                          R"({"op": "fill", "shape": {"type": "rect", "rect": [2, 2, 6, 6]}, "paint": "#fff"}]}])");
  for (int x : {4, 16, 28}) EXPECT_EQ(Px(img, x, 4)[3], 255) << x;
  for (int x : {10, 22, 38}) EXPECT_EQ(Px(img, x, 4)[3], 0) << x;
}

// 100 x 100 units on 40 x 20 pixels scale by 0.4 across and 0.2 down. The rectangle from 50 to 100
// thus begins exactly at column 20, leaving 19 untouched.
TEST_F(ArtRecipesPaint, ViewBoxScalesDesignUnitsToPixels) {
  const Image img = Paint(R"([{"op": "fill", "shape": {"type": "rect", "rect": [50, 0, 50, 100]}, "paint": "#fff"}])",
                          40, 20, R"(, "viewBox": [0, 0, 100, 100])");
  EXPECT_EQ(Px(img, 19, 10)[3], 0);
  EXPECT_EQ(Px(img, 20, 10)[3], 255);
  EXPECT_EQ(Px(img, 39, 19)[3], 255);
}

TEST_F(ArtRecipesPaint, ScatterIsTheSameEveryTimeForASeed) {
  const std::string ops =
      R"([{"op": "scatter", "seed": SEED, "count": 12, "area": [0, 0, 40, 40], "ops": [)"
      R"({"op": "fill", "shape": {"type": "circle", "center": [0, 0], "radius": 2}, "paint": "#fff"}]}])";
  auto with = [&](const std::string& seed) {
    std::string s = ops;
    // The 4 is the length of the placeholder, which stands without quotes so that the seed becomes
    // a JSON number.
    s.replace(s.find("SEED"), 4, seed);
    return Paint(s);
  };
  // Both calls build their own ArtRecipes, so equal pixels must come from the seed and not from
  // kept state.
  EXPECT_EQ(with("3").rgba, with("3").rgba);
  EXPECT_NE(with("3").rgba, with("4").rgba);
}

// The gradient must run over the shape's rows 10 to 30, not over the image. Row 10 then has about
// 97% of the first colour, some 249 of 255; over the full 40 rows it would have about 74%, or 188.
TEST_F(ArtRecipesPaint, BoxGradientSpansTheShape) {
  const Image img = Paint(
      R"([{"op": "fill", "shape": {"type": "rect", "rect": [10, 10, 20, 20]}, "paint": {"vertical": ["#ff0000", "#0000ff"]}}])");
  EXPECT_GT(Px(img, 20, 10)[0], 240);
  EXPECT_GT(Px(img, 20, 29)[2], 240);
}

// Column 5 is covered once and column 20 twice, and both must end at half alpha. Fading each
// rectangle by itself would give 0.5 + 0.5 x 0.5 = 0.75 at column 20, about 191.
TEST_F(ArtRecipesPaint, GroupOpacityFadesOverlapsAsOne) {
  const Image img = Paint(R"([{"op": "group", "opacity": 0.5, "ops": [)"
                          R"({"op": "fill", "shape": {"type": "rect", "rect": [0, 0, 30, 40]}, "paint": "#fff"},)"
                          R"({"op": "fill", "shape": {"type": "rect", "rect": [10, 0, 30, 40]}, "paint": "#fff"}]}])");
  EXPECT_NEAR(Px(img, 5, 5)[3], 128, 1);
  EXPECT_NEAR(Px(img, 20, 5)[3], 128, 1);
}

// Column 25 lies inside the filled rectangle but past the clip's edge at 20, so it must stay
// empty.
TEST_F(ArtRecipesPaint, ClipKeepsChildrenInside) {
  const Image img = Paint(R"([{"op": "clip", "shape": {"type": "rect", "rect": [0, 0, 20, 40]}, "ops": [)"
                          R"({"op": "fill", "shape": {"type": "rect", "rect": [0, 0, 40, 40]}, "paint": "#fff"}]}, )"
                          R"({"op": "fill", "shape": {"type": "rect", "rect": [30, 0, 10, 10]}, "paint": "#fff"}])");
  EXPECT_EQ(Px(img, 10, 20)[3], 255);
  EXPECT_EQ(Px(img, 25, 20)[3], 0);
  EXPECT_EQ(Px(img, 35, 5)[3], 255);  // after the clip operation the clip is gone
}

TEST(ArtRecipesSprites, SpriteOperationDrawsAnotherSprite) {
  ArtRecipes recipes;
  ASSERT_TRUE(
      recipes
          .AddText(
              R"({"sprites": {"inner": {"size": [4, 4], "ops": [{"op": "fill", "shape": {"type": "rect", "rect": [0, 0, 4, 4]}, "paint": "#00ff00"}]},)"
              R"( "outer": {"size": [20, 20], "ops": [{"op": "sprite", "name": "inner", "rect": [10, 10, 8, 8]}]}}})",
              "s.json")
          .Ok());
  auto inner = recipes.Paint("inner");
  ASSERT_TRUE(inner.Ok());
  // The source answers to "inner" alone and returns a pointer to the image above, which has to
  // live until Paint is done.
  auto outer = recipes.Paint("outer", [&](std::string_view n) { return n == "inner" ? &*inner : nullptr; });
  ASSERT_TRUE(outer.Ok()) << outer.ErrorText();
  // The 4 x 4 sprite is stretched over columns and rows 10 to 17, so (14, 14) is well inside it
  // and (5, 5) outside.
  EXPECT_EQ(outer->Pixel(14, 14)[1], 255);
  EXPECT_EQ(outer->Pixel(5, 5)[3], 0);
}

}  // namespace
}  // namespace glorvin
