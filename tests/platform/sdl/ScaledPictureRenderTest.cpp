// A picture drawn at another size than its own is stretched straight into the target, each pixel
// worked out from the picture and the rect it fills alone. It must look as SDL stretches it, and
// a size that changes every frame (a pulse, a pop-in, a flipping coin) must make no new copy.

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace glorvin::test {
namespace {

using ScaledPicture = RenderTest;

// A target of another byte order keeps SDL's way (a stretched copy), to compare with.
TEST_F(ScaledPicture, LooksAsSdlStretchesIt) {
  Sprite("backdrop", SolidImage(8, 8, 30, 60, 150), {540, 960}, {1080, 1920});
  Sprite("stripes", Stripes(120, 90), {420, 1250}, {530, 330});
  Sprite("shrunk", Stripes(300, 200), {760, 600}, {170, 130});
  Node& halo = Sprite("halo", Halo(64), {560, 900}, {330, 330});
  halo.GetComponent<UIImage>()->color = {0.6f, 1, 0.9f, 0.7f};
  Sprite("panel", SolidImage(40, 40, 240, 235, 220, 230), {540, 1600}, {850, 230}, nullptr, 12);
  OffscreenTarget sdl(rt.runtime(), 540, 960, SDL_PIXELFORMAT_ABGR8888);
  // The window's format, which has no alpha to blend.
  OffscreenTarget window(rt.runtime(), 540, 960, SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(sdl.Ok() && window.Ok());
  Draw();
  sdl.Render();
  window.Render();
  auto bySdl = sdl.ReadPixels();
  auto inWindow = window.ReadPixels();
  ASSERT_TRUE(bySdl && inWindow);
  for (const Image* ours : {&pixels, &*inWindow}) {
    SCOPED_TRACE(ours == &pixels ? "ARGB8888" : "RGB888");
    const Difference d = Compare(*ours, *bySdl);
    EXPECT_LT(d.mean, 1.0) << "unmatched " << d.unmatched;
    EXPECT_LT(d.unmatched, 0.002) << "mean " << d.mean;
  }
}

TEST_F(ScaledPicture, IsCopiedOnlyAtASizeItHolds) {
  const struct {
    const char* what;
    float grow;  // scale added each frame
    uint64_t copies;
  } cases[] = {
      {"pulsing, a new size every frame", 0.013f, 0},
      {"holding its size", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Node& n = Sprite(c.what, Halo(90), {540, 960}, {300, 300});
    Node& ticker = Plain("ticker", {1, 1, 1, 1}, {540, 960}, {40, 40});
    Draw();
    const uint64_t before = target.Renderer().ScaledCopies();
    for (int frame = 1; frame <= 8; ++frame) {
      n.SetLocalScale({1 + c.grow * frame, 1 + c.grow * frame, 1});
      // Something moves over it too, so every frame draws it.
      ticker.SetWorldPosition({540.0f + static_cast<float>(frame), 960, 0});
      Draw();
    }
    EXPECT_EQ(target.Renderer().ScaledCopies() - before, c.copies);
    n.SetActive(false);
    ticker.SetActive(false);
  }
}

}  // namespace
}  // namespace glorvin::test
