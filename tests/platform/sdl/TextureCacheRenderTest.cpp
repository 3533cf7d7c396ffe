// What the renderer keeps of images that are not on screen: a little stays for when they come
// back, a screen's worth of art goes as soon as another frame is drawn without it. Of the scaled
// copies, those a picture left behind at sizes it no longer has go the same way; text lines a
// frame no longer shows are held to less.

#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "scene/Text.h"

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

// At 1080 x 1920, so that a unit is a pixel and the copies are as large as the game's.
class WhatIsHeld : public RenderTest {
 protected:
  WhatIsHeld() : RenderTest(1080, 1920) {}
  static size_t Bytes(float side) { return static_cast<size_t>(side) * static_cast<size_t>(side) * 4; }
};

TEST_F(WhatIsHeld, PicturesThatGrowLeaveAFewMegabytesOfFormerSizesAtMost) {
  // As cards coming in grow: each frame a new size of each, so a new scaled copy.
  Node* growing[3];
  for (int i = 0; i < 3; ++i) {
    growing[i] = &Sprite("grow" + std::to_string(i), SolidImage(900, 900, static_cast<uint8_t>(60 * i), 90, 200),
                         {180.f + 360 * i, 960}, {600, 600});
  }
  for (int frame = 0; frame < 30; ++frame) {
    const float side = 600.f + 9 * frame;
    for (Node* n : growing) n->SetSizeDelta({side, side});
    Draw();
    // What this frame and the one before show, and a little more.
    const size_t shown = 3 * (Bytes(side) + Bytes(side - 9));
    EXPECT_LE(target.Renderer().Held().copies, shown + (3u << 20)) << "frame " << frame;
  }
  ExpectRgb(At({900, 960}), {120, 90, 200});
}

TEST_F(WhatIsHeld, AScaledPictureOnScreenKeepsItsCopyWhileOthersChange) {
  Sprite("still", SolidImage(300, 300, 230, 120, 20), {540, 1600}, {500, 500});
  Node& growing = Sprite("growing", SolidImage(900, 900, 20, 160, 90), {540, 600}, {700, 700});
  Draw();
  const uint64_t before = target.Renderer().ScaledCopies();
  // Only the growing one is redrawn (it stays far below the still one); its former sizes are
  // several megabytes.
  for (int frame = 1; frame <= 20; ++frame) {
    growing.SetSizeDelta({700.f + 7 * frame, 700.f + 7 * frame});
    Draw();
  }
  const uint64_t grown = target.Renderer().ScaledCopies();
  EXPECT_LE(grown, before + 20) << "at most one copy a frame, of the growing picture alone";
  EXPECT_GT(target.Renderer().PartialFrames(), 0u);
  // A change over the still picture draws it again without stretching it anew.
  Plain("tick", {1, 1, 1, 1}, {540, 1600}, {20, 20});
  Draw();
  EXPECT_EQ(target.Renderer().ScaledCopies(), grown);
  ExpectRgb(At({540, 1640}), {230, 120, 20});
  ExpectRgb(At({540, 1600}), {255, 255, 255});
}

TEST_F(WhatIsHeld, ARollingNumberLeavesLittleOfItsFormerLines) {
  Node& n = canvas.CreateChild("amount");
  auto& amount = n.AddComponent<Text>();
  amount.fontSize = 96;
  amount.outlineWidth = 3;
  amount.alignment = TextAnchor::MiddleCenter;
  n.SetSizeDelta({900, 160});
  n.SetWorldPosition({540, 960, 0});
  for (int value = 12000; value < 12000 + 60 * 37; value += 37) {
    amount.text = std::to_string(value);
    Draw();
  }
  // Each line is about 100 kB; 60 of them were made.
  EXPECT_LE(target.Renderer().Held().texts, 3u << 19);
}

}  // namespace
}  // namespace glorvin::test
