// The wheel drawn offscreen at 1080 x 1920 over the main screen, turning and at rest after a spin:
// at rest the segment of the prize is under the pointer, so the segment opposite it (12 further,
// of the same colour) is at the bottom. The PNGs go to <build>/render/ for people to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WheelFixture.h"
#include "games/RenderShot.h"
#include "games/wheel/WheelLayout.h"
#include "scene/Node.h"
#include "ui/UICanvas.h"
#include "ui/main/MainUI.h"

namespace glorvin::test {
namespace {

class WheelRender : public WheelFixture {
 protected:
  WheelRender() : target(runtime(), 1080, 1920) {}

  Image Draw(const std::string& name) {
    Frames(1);
    return SaveRendered(target, name);
  }
  // The green of the pixel in a segment's outer band, some way off its middle line, on the wheel
  // at `degrees` counter-clockwise from the top.
  int GreenAt(const Image& image, const TurntableGame& game, float degrees) {
    const Vec3 centre = game.ItemParent->WorldPosition();
    const float radius = 420 * game.ItemParent->LossyScale().x;
    const float a = degrees * 3.14159265f / 180;
    const int x = static_cast<int>(centre.x - std::sin(a) * radius);
    const int y = static_cast<int>(centre.y + std::cos(a) * radius);
    return image.Pixel(x, image.height - 1 - y)[1];
  }

  OffscreenTarget target;
};

TEST_F(WheelRender, TheWheelTurnsAndRestsWithThePrizeUnderThePointer) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  UseStrategy();
  UICanvas::Instance().GotoView<MainUI>();
  TurntableGame& game = OpenWheel();
  ASSERT_EQ(game.items.size(), 24u);
  Frames(20);  // the sprites taken into use
  Draw("WheelRender.Entered.png");

  for (int segment : {4, 5}) {
    SCOPED_TRACE(segment);
    game.RotateStart(segment);
    // Long frames: the tweens do not mind, and each frame draws the whole screen.
    rt.Run(1.0, 0.2);
    ASSERT_TRUE(game.SpinTween().IsPlaying());
    EXPECT_TRUE(game.isRunning);
    Draw("WheelRender.Turning" + std::to_string(segment) + ".png");
    while (game.SpinTween().IsActive()) rt.Step(0.2);
    EXPECT_NEAR(game.ItemParent->LocalRotation(), WheelLayout::RestAngle(segment), 1e-3);
    const Image rest = Draw("WheelRender.AtRest" + std::to_string(segment) + ".png");
    // Red segments have a dark green channel, cream ones a bright one.
    const int opposite = GreenAt(rest, game, 180 + WheelLayout::SEGMENT_OFFSET + 5);
    if (segment % 2 == 0) {
      EXPECT_LT(opposite, 160);
    } else {
      EXPECT_GT(opposite, 200);
    }
    rt.Run(1.0, 0.2);  // the flash, then the reward view
    EXPECT_FALSE(game.isRunning);
  }
}

}  // namespace
}  // namespace glorvin::test
