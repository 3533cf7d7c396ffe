// A full-screen cover (a dimmer, a view's backdrop) hides everything under it on every pixel of
// the letterboxed screen, whatever the window's size: no column or row of the bars under it shows
// at an edge when the window is scaled.

#include <gtest/gtest.h>

#include <ostream>

#include "RenderFixture.h"

namespace glorvin::test {
namespace {

struct WindowSize {
  int width, height;
};

void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class FullScreenCover : public RenderTest, public ::testing::WithParamInterface<WindowSize> {
 protected:
  FullScreenCover() : RenderTest(GetParam().width, GetParam().height) {}

  // Stretched over the canvas between the anchors, as the templates' full-screen nodes are.
  Node& Stretched(Node& node, Vec2 anchorMin, Vec2 anchorMax) {
    node.SetAnchors(anchorMin, anchorMax);
    node.SetAnchoredPosition({0, 0});
    node.SetSizeDelta({0, 0});
    return node;
  }
};

TEST_P(FullScreenCover, HidesTheBarsUnderItOnEveryPixelOfTheScreen) {
  Stretched(Sprite("topBar", SolidImage(4, 4, 255, 0, 0), {0, 0}, {0, 0}), {0, 0.9f}, {1, 1});
  Stretched(Plain("bottomBar", {0, 1, 0, 1}, {0, 0}, {0, 0}), {0, 0}, {1, 0.1f});
  Stretched(Plain("dimmer", {0, 0, 1, 1}, {0, 0}, {0, 0}), {0, 0}, {1, 1});
  Draw();
  const ScreenMapping& m = scene.GetRuntime().Get<Screen>().Mapping();
  int uncovered = 0, firstX = -1, firstY = -1;
  for (int y = m.viewportY; y < m.viewportY + m.viewportHeight; ++y) {
    for (int x = m.viewportX; x < m.viewportX + m.viewportWidth; ++x) {
      const Rgb p = AtPixel(x, y);
      if (p.r == 0 && p.g == 0 && p.b == 255) continue;
      if (uncovered++ == 0) firstX = x, firstY = y;
    }
  }
  EXPECT_EQ(uncovered, 0) << "first at " << firstX << ", " << firstY << " of the " << m.viewportWidth << " x "
                          << m.viewportHeight << " screen at " << m.viewportX << ", " << m.viewportY;
  // The letterbox bars stay bars.
  if (m.viewportX > 0) ExpectRgb(AtPixel(m.viewportX - 1, m.viewportY + m.viewportHeight / 2), {0, 0, 0});
  if (m.viewportY > 0) ExpectRgb(AtPixel(m.viewportX + m.viewportWidth / 2, m.viewportY - 1), {0, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(Windows, FullScreenCover,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{541, 961}, WindowSize{539, 959},
                                           WindowSize{1000, 961}, WindowSize{541, 1200}, WindowSize{367, 653},
                                           WindowSize{1080, 1920}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace glorvin::test
