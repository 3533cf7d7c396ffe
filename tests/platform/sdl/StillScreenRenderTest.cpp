// Under a full-screen view that lets the screen show through (a dimmer), the screen is kept as
// drawn while it holds still, and a frame draws only what is above the view. What is kept must be
// exactly what drawing the screen command by command gives (no tolerance: they are the very
// pixels those commands drew), frame after frame, including after the screen under it changed.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RenderFixture.h"
#include "scene/Text.h"

namespace glorvin::test {
namespace {

class StillScreen : public RenderTest {
 protected:
  StillScreen() : oneByOne(rt.runtime(), 540, 960) {}

  OffscreenTarget oneByOne;
};

TEST_F(StillScreen, ShowsWhatTheScreenUnderTheViewDrawsCommandByCommand) {
  ASSERT_TRUE(oneByOne.Ok());
  oneByOne.Renderer().SetStillScreens(false);
  // The screen: a stretched backdrop, a sliced panel, a soft glow, a turned tile and a label.
  Sprite("backdrop", Stripes(270, 480), {540, 960}, {1080, 1920});
  Sprite("panel", SolidImage(30, 30, 240, 230, 210), {540, 1300}, {900, 500}, nullptr, 10);
  Sprite("glow", Halo(64), {300, 1300}, {260, 260});
  Node& tile = Plain("tile", {0.9f, 0.7f, 0.2f, 1}, {800, 700}, {300, 200});
  Sprite("badge", Halo(48), {760, 720}, {120, 120}, &tile);
  tile.SetLocalRotation(25);
  Node& label = canvas.CreateChild("label");
  auto& text = label.AddComponent<Text>();
  text.text = "1,250";
  text.fontSize = 64;
  text.alignment = TextAnchor::MiddleCenter;
  label.SetSizeDelta({600, 100});
  label.SetWorldPosition({540, 1500, 0});
  // The view: a dimmer over all of it, and a prize that pulses and fades above it.
  Plain("dimmer", {0.04f, 0.02f, 0.14f, 0.78f}, {540, 960}, {1080, 1920});
  Node& prize = Sprite("prize", Halo(128), {540, 900}, {400, 400});

  const struct {
    const char* what;
    std::function<void()> change;
  } frames[] = {
      {"the view comes up", [] {}},
      {"the prize pulses",
       [&] {
         prize.SetLocalScale({1.1f, 1.1f, 1});
       }},
      {"and again",
       [&] {
         prize.SetLocalScale({1.2f, 1.15f, 1});
       }},
      {"it fades a little",
       [&] {
         prize.GetComponent<UIImage>()->color = {1, 1, 1, 0.8f};
       }},
      {"the label under the view counts on", [&] { text.text = "1,300"; }},
      {"the prize pulses again",
       [&] {
         prize.SetLocalScale({1.0f, 1.05f, 1});
       }},
      {"and again",
       [&] {
         prize.SetLocalScale({0.95f, 0.95f, 1});
       }},
      {"the tile under the view turns", [&] { tile.SetLocalRotation(30); }},
      {"the prize pulses once more",
       [&] {
         prize.SetLocalScale({1.12f, 1.12f, 1});
       }},
      {"and once more",
       [&] {
         prize.SetLocalScale({1.02f, 1.08f, 1});
       }},
  };
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.what);
    frame.change();
    Draw();
    oneByOne.Render();
    auto reference = oneByOne.ReadPixels();
    ASSERT_TRUE(reference);
    const Difference d = Compare(pixels, *reference);
    EXPECT_EQ(d.mean, 0) << "unmatched " << d.unmatched;
  }
  EXPECT_GE(target.Renderer().StillFrames(), 4u) << "the kept screen was shown";
  EXPECT_EQ(oneByOne.Renderer().StillFrames(), 0u);
}

TEST_F(StillScreen, AScreenThatMovesEveryOtherFrameIsNotKeptEveryOtherFrame) {
  ASSERT_TRUE(oneByOne.Ok());
  oneByOne.Renderer().SetStillScreens(false);
  // Idle loops under a dimmer take a step every other frame: each still frame would be kept and
  // thrown away at the next step, a copy of the whole target each time.
  Sprite("backdrop", Stripes(270, 480), {540, 960}, {1080, 1920});
  Node& bounce = Plain("bounce", {0.9f, 0.7f, 0.2f, 1}, {540, 700}, {200, 200});
  Plain("dimmer", {0.04f, 0.02f, 0.14f, 0.6f}, {540, 960}, {1080, 1920});
  Node& hand = Plain("hand", {1, 1, 1, 1}, {300, 1200}, {80, 80});
  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE(frame);
    if (frame % 2 == 0) bounce.SetLocalPosition({540, 700.f + 4 * (frame % 8), 0});
    hand.SetLocalPosition({300.f + 5 * frame, 1200, 0});
    Draw();
    if (frame % 10 == 9) {
      oneByOne.Render();
      auto reference = oneByOne.ReadPixels();
      ASSERT_TRUE(reference);
      EXPECT_EQ(Compare(pixels, *reference).mean, 0);
    }
  }
  EXPECT_LE(target.Renderer().StillKept(), 6u);
}

}  // namespace
}  // namespace glorvin::test
