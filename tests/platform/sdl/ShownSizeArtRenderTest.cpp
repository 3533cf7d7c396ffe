// The scratch cards and their covers, and the main screen's background, are painted at the size
// the game shows them at 1080 x 1920 (the card sits at 0.9 of its design), so the renderer copies
// them as they are instead of stretching another painting to that size each time it shows them.
// What a player sees differs from the painting it replaces only by the resampling.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "art/ArtRecipes.h"

namespace glorvin::test {
namespace {

class ShownSizeArt : public RenderTest {
 protected:
  ShownSizeArt() : RenderTest(1080, 1920) { sprites.SetAssetsFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets"); }

  // The pixels of the screen's rect where `image` is shown at `w` x `h`, centred.
  Image Shown(const std::string& name, ImagePtr image, int w, int h) {
    Node& n = Sprite(name, std::move(image), {540, 960}, {static_cast<float>(w), static_cast<float>(h)});
    Draw();
    n.SetActive(false);
    Image out(w, h);
    const int x0 = 540 - w / 2, y0 = 960 - h / 2;
    for (int y = 0; y < h; ++y) std::copy_n(pixels.Pixel(x0, y0 + y), static_cast<size_t>(w) * 4, out.Pixel(0, y));
    return out;
  }

  // Mean channel error, and the share of pixels off by more than a faint edge's worth.
  struct Difference {
    double mean = 0, offShare = 0;
  };
  static Difference Compare(const Image& a, const Image& b) {
    double sum = 0;
    size_t off = 0;
    const size_t count = static_cast<size_t>(a.width) * a.height;
    for (size_t i = 0; i < count; ++i) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]);
        sum += d;
        worst = std::max(worst, d);
      }
      off += worst > 48;
    }
    return {sum / (3.0 * count), static_cast<double>(off) / count};
  }
};

TEST_F(ShownSizeArt, ScratchCardsLookLikeTheirDesignStretchedDown) {
  const ArtRecipes& recipes = sprites.Recipes();
  const auto source = [this](std::string_view name) -> const Image* {
    const ImagePtr image = sprites.Get(name);
    if (image) image->EnsurePixels();
    return image.get();
  };
  for (const char* name : {"scratch/theme1/card", "scratch/theme7/card", "scratch/card_base", "scratch/theme3/cover",
                           "scratch/theme10/cover"}) {
    SCOPED_TRACE(name);
    const ArtRecipe* recipe = recipes.Find(name);
    ASSERT_TRUE(recipe && recipe->viewBox);
    // Painted as designed, one unit a pixel.
    ArtRecipe design = *recipe;
    design.width = static_cast<int>(recipe->viewBox->w);
    design.height = static_cast<int>(recipe->viewBox->h);
    auto large = recipes.Paint(design, source);
    ASSERT_TRUE(large) << large.ErrorText();
    EXPECT_EQ(recipe->width, static_cast<int>(std::lround(design.width * 0.9)));
    EXPECT_EQ(recipe->height, static_cast<int>(std::lround(design.height * 0.9)));
    const Image stretched = Shown("design", std::make_shared<Image>(std::move(*large)), recipe->width, recipe->height);
    const Image copied = Shown("shown", sprites.Get(name), recipe->width, recipe->height);

    const Difference d = Compare(stretched, copied);
    // Measured: 0.6-0.7, and at most 0.15% (a cover's fine pattern).
    EXPECT_LT(d.mean, 1.5);
    EXPECT_LT(d.offShare, 0.005);
  }
}

// The main screen's background was a half-size painting stretched to the screen (a full-screen
// scaled copy besides it); painted at the screen's size it is only sharper.
TEST_F(ShownSizeArt, MainBackgroundLooksLikeItsHalfSizePaintingStretchedUp) {
  const ArtRecipe* recipe = sprites.Recipes().Find("bg/main");
  ASSERT_TRUE(recipe);
  ASSERT_EQ(recipe->width, 1080);
  ASSERT_EQ(recipe->height, 1920);
  ArtRecipe half = *recipe;
  half.viewBox = RectF{0, 0, 1080, 1920};
  half.width = 540;
  half.height = 960;
  auto small = sprites.Recipes().Paint(half, [](std::string_view) -> const Image* { return nullptr; });
  ASSERT_TRUE(small) << small.ErrorText();
  const Image stretched = Shown("half", std::make_shared<Image>(std::move(*small)), 1080, 1920);
  const Image copied = Shown("full", sprites.Get("bg/main"), 1080, 1920);
  const Difference d = Compare(stretched, copied);
  // Measured: 0.3, and 0.014% (the sparkles' edges).
  EXPECT_LT(d.mean, 1.0);
  EXPECT_LT(d.offShare, 0.001);
}

}  // namespace
}  // namespace glorvin::test
