// An image whose pixels can be made again gives them up once its texture holds them. Every case
// draws such an image on the left half of the screen and a twin that keeps its pixels on the
// right, the same way; the halves must agree pixel for pixel whatever the renderer reads again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "render/RasterMask.h"
#include "scene/RawImage.h"
#include "scene/UIImage.h"

namespace glorvin::test {
namespace {

// Colour and alpha vary in both directions, so a wrong texel, a lost alpha or a swapped channel
// shows.
ImagePtr Pattern(int w, int h, int seed) {
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image->Pixel(x, y);
      p[0] = static_cast<uint8_t>(255 * x / w), p[1] = static_cast<uint8_t>(255 * y / h);
      p[2] = static_cast<uint8_t>(seed * 37 + x * y);
      p[3] = static_cast<uint8_t>(x < w / 4 ? 255 : 120 + (x + y) % 136);
    }
  }
  return image;
}

struct Twin {
  ImagePtr released;  // can be made again, so it is let go
  ImagePtr kept;
  int remakes = 0;
  Node* left = nullptr;
  Node* right = nullptr;
};

constexpr int HALF = 540;

class ReleasedImages : public RenderTest {
 protected:
  ReleasedImages() : RenderTest(1080, 1920) {}

  // A twin drawn by `make` at `at` (left half; the right one HALF further).
  Twin& Add(const std::string& name, int seed, Vec2 at,
            const std::function<Node&(const std::string&, ImagePtr, Vec2)>& make) {
    auto twin = std::make_unique<Twin>();
    twin->kept = Pattern(41, 29, seed);
    twin->released = std::make_shared<Image>(*twin->kept);
    twin->released->remake = [pixels = twin->kept->rgba, count = &twin->remakes](std::vector<uint8_t>& out) {
      ++*count;
      out = pixels;
      return true;
    };
    twin->left = &make(name + "_l", twin->released, at);
    twin->right = &make(name + "_r", twin->kept, {at.x + HALF, at.y});
    twins_.push_back(std::move(twin));
    return *twins_.back();
  }
  Node& Picture(const std::string& name, ImagePtr image, Vec2 at, Vec2 size, int border = 0) {
    Node& n = Sprite(name, std::move(image), at, size, nullptr, border);
    if (border) n.GetComponent<UIImage>()->type = UIImage::Type::Sliced;
    return n;
  }
  // Under a scratch mask of its own (the composition is kept per mask).
  Node& Masked(const std::string& name, ImagePtr image, Vec2 at) {
    Node& n = canvas.CreateChild(name);
    auto& raw = n.AddComponent<RawImage>();
    raw.texture = std::move(image);
    raw.mask = masks_.emplace_back(std::make_shared<RasterMask>(20, 10));
    n.SetSizeDelta({402, 246});
    n.SetWorldPosition({at.x, at.y, 0});
    return n;
  }

  void ExpectHalvesAgree(const std::string& what) {
    SCOPED_TRACE(what);
    Draw();
    size_t wrong = 0;
    int fx = 0, fy = 0;
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < HALF; ++x) {
        const uint8_t *p = pixels.Pixel(x, y), *q = pixels.Pixel(x + HALF, y);
        if (!std::equal(p, p + 4, q) && wrong++ == 0) fx = x, fy = y;
      }
    }
    EXPECT_EQ(wrong, 0u) << "first at (" << fx << ", " << fy << ")";
  }
  // The same stroke on every mask.
  void Scratch(int x0, int x1, int y, uint8_t value) {
    for (const auto& mask : masks_) {
      for (int x = x0; x < x1; ++x) mask->SetPixel(x, y, value);
    }
  }
  // Drawn frames in which only a small square elsewhere changes.
  void TickFrames(int n) {
    Node& tick = Plain("tick", {1, 1, 1, 1}, {270, 40}, {20, 20});
    for (int i = 0; i < n; ++i) {
      tick.GetComponent<UIImage>()->color = {1, i % 2 ? 1.0f : 0.5f, 1, 1};
      scene.UpdateLayout();
      target.Render();
    }
    tick.SetActive(false);
  }

  std::vector<std::unique_ptr<Twin>> twins_;
  std::vector<std::shared_ptr<RasterMask>> masks_;
};

TEST_F(ReleasedImages, DrawTheSamePixelsAsKeptOnesInEveryWay) {
  const struct {
    const char* what;
    std::function<Node&(const std::string&, ImagePtr, Vec2)> make;
  } cases[] = {
      {"at its own size",
       [&](const std::string& n, ImagePtr i, Vec2 at) -> Node& {
         return Picture(n, i, at, {41, 29});
       }},
      {"scaled",
       [&](const std::string& n, ImagePtr i, Vec2 at) -> Node& {
         return Picture(n, i, at, {333, 171});
       }},
      {"sliced",
       [&](const std::string& n, ImagePtr i, Vec2 at) -> Node& {
         return Picture(n, i, at, {420, 250}, 9);
       }},
      {"grey",
       [&](const std::string& n, ImagePtr i, Vec2 at) -> Node& {
         Node& node = Picture(n, i, at, {300, 200});
         node.GetComponent<UIImage>()->material = ImageMaterial::Grey;
         return node;
       }},
  };
  float y = 1700;
  for (const auto& c : cases) {
    Add(c.what, static_cast<int>(y), {270, y}, c.make);
    y -= 380;
  }
  ExpectHalvesAgree("first frame");
  for (const auto& twin : twins_) {
    EXPECT_TRUE(twin->released->Released());
    EXPECT_FALSE(twin->kept->Released());
    EXPECT_EQ(twin->remakes, 0);  // uploaded from the pixels it had, then let go
  }
  target.Renderer().Invalidate();
  ExpectHalvesAgree("drawn again in full from the textures");
  for (const auto& twin : twins_) EXPECT_EQ(twin->remakes, 0);
}

TEST_F(ReleasedImages, AreMadeAgainWhenReadInAnotherWay) {
  Twin& twin = Add("card", 3, {270, 1200}, [&](const std::string& n, ImagePtr i, Vec2 at) -> Node& {
    return Picture(n, i, at, {300, 200});
  });
  ExpectHalvesAgree("plain");
  ASSERT_TRUE(twin.released->Released());

  for (Node* n : {twin.left, twin.right}) n->GetComponent<UIImage>()->material = ImageMaterial::Grey;
  ExpectHalvesAgree("grey, after the plain texture let the pixels go");
  EXPECT_EQ(twin.remakes, 1);
  EXPECT_TRUE(twin.released->Released());

  // The same image under a scratch mask: composed from the pixels at every stroke.
  Masked("cover_l", twin.released, {270, 500});
  Masked("cover_r", twin.kept, {270 + HALF, 500});
  ExpectHalvesAgree("masked, untouched");
  EXPECT_EQ(twin.remakes, 2);
  for (int stroke = 0; stroke < 3; ++stroke) {
    Scratch(stroke * 5, stroke * 5 + 4, 4, 255);
    Scratch(stroke * 5, stroke * 5 + 4, 5, 200);
    ExpectHalvesAgree("scratched " + std::to_string(stroke + 1));
  }
  EXPECT_EQ(twin.remakes, 2) << "the pixels of an image being composed stay";
  EXPECT_FALSE(twin.released->Released());
}

TEST_F(ReleasedImages, AnEvictedTextureIsMadeAgainFromTheRecipe) {
  Twin& twin = Add("badge", 5, {270, 1200}, [&](const std::string& n, ImagePtr i, Vec2 at) -> Node& {
    return Picture(n, i, at, {41, 29});
  });
  ExpectHalvesAgree("shown");
  const uint64_t uploads = target.Renderer().Uploads();
  twin.left->SetActive(false);
  twin.right->SetActive(false);
  TickFrames(400);  // long enough for the unused textures to be dropped
  for (Node* n : {twin.left, twin.right}) n->SetActive(true);
  ExpectHalvesAgree("shown again");
  EXPECT_EQ(target.Renderer().Uploads(), uploads + 2);
  EXPECT_EQ(twin.remakes, 1);
  EXPECT_TRUE(twin.released->Released());
}

TEST_F(ReleasedImages, ACompositionNoLongerDrawnLetsItsPixelsGo) {
  Twin& twin =
      Add("cover", 7, {270, 900}, [&](const std::string& n, ImagePtr i, Vec2 at) -> Node& { return Masked(n, i, at); });
  Scratch(2, 9, 3, 255);
  ExpectHalvesAgree("composed");
  EXPECT_FALSE(twin.released->Released());
  twin.left->SetActive(false);
  twin.right->SetActive(false);
  TickFrames(400);
  EXPECT_TRUE(twin.released->Released());
  EXPECT_FALSE(twin.kept->Released());
  for (Node* n : {twin.left, twin.right}) n->SetActive(true);
  ExpectHalvesAgree("composed again");
  EXPECT_EQ(twin.remakes, 1);
}

TEST_F(ReleasedImages, ACompositionGivenAnotherPictureLetsTheFormerOnesPixelsGo) {
  // A card wearing another theme: the same mask, a new cover.
  Twin& before =
      Add("cover", 7, {270, 900}, [&](const std::string& n, ImagePtr i, Vec2 at) -> Node& { return Masked(n, i, at); });
  Twin& after = Add("next", 9, {270, 300}, [&](const std::string& n, ImagePtr i, Vec2 at) -> Node& {
    return Picture(n, i, at, {41, 29});
  });
  Scratch(2, 9, 3, 255);
  ExpectHalvesAgree("composed");
  EXPECT_FALSE(before.released->Released());
  before.left->GetComponent<RawImage>()->texture = after.released;
  before.right->GetComponent<RawImage>()->texture = after.kept;
  ExpectHalvesAgree("composed from the next picture");
  EXPECT_TRUE(before.released->Released());
  EXPECT_FALSE(after.released->Released()) << "composed from at every stroke";
}

}  // namespace
}  // namespace glorvin::test
