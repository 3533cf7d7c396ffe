// What the renderer keeps of images that are not on screen: a little stays for when they come
// back, a screen's worth of art goes as soon as another frame is drawn without it.

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace glorvin::test {
namespace {

class TextureCache : public RenderTest {
 protected:
  // Hidden for one drawn frame, then shown again: how many textures that made.
  uint64_t UploadsToShowAgain(Node& node) {
    Draw();
    node.SetActive(false);
    Draw();
    const uint64_t before = target.Renderer().Uploads();
    node.SetActive(true);
    Draw();
    return target.Renderer().Uploads() - before;
  }
};

TEST_F(TextureCache, KeepsWhatWasJustShownUnlessItIsLarge) {
  const struct {
    const char* what;
    int size;
    uint64_t uploads;
  } cases[] = {
      {"a button's worth", 200, 0},
      {"more than the idle allowance", 1500, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Node& n = Sprite(c.what, SolidImage(c.size, c.size, 200, 40, 90), {540, 960}, {600, 600});
    EXPECT_EQ(UploadsToShowAgain(n), c.uploads);
    ExpectRgb(At({540, 960}), {200, 40, 90});
    n.SetActive(false);
  }
}

TEST_F(TextureCache, ATextureInUseIsKeptHoweverLarge) {
  Sprite("shown", SolidImage(1500, 1500, 10, 200, 30), {300, 960}, {400, 400});
  Node& other = Sprite("other", SolidImage(1500, 1500, 30, 10, 200), {800, 960}, {400, 400});
  Draw();
  const uint64_t before = target.Renderer().Uploads();
  // Each frame shows the first one; the second comes and goes.
  for (int i = 0; i < 4; ++i) {
    other.SetActive(i % 2 == 1);
    Draw();
  }
  EXPECT_EQ(target.Renderer().Uploads(), before + 2) << "made again each time it came back; the other never";
  ExpectRgb(At({300, 960}), {10, 200, 30});
  ExpectRgb(At({800, 960}), {30, 10, 200});
}

}  // namespace
}  // namespace glorvin::test
