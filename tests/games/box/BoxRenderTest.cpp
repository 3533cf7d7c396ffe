// The box's two pop-ups drawn offscreen at 1080 x 1920 over the main screen: the one that asks
// for a video, and the opened box before and during its opening, whose glow lights up the dark
// above the chest. The PNGs go to <build>/render/ for people to look at.

#include <gtest/gtest.h>

#include <string>

#include "BoxFixture.h"
#include "games/RenderShot.h"
#include "games/box/BoxOpening.h"
#include "games/box/TreasureClosedUI.h"
#include "scene/Node.h"
#include "ui/UICanvas.h"
#include "ui/main/MainUI.h"

namespace glorvin::test {
namespace {

class BoxRender : public BoxFixture {
 protected:
  BoxRender() : target(runtime(), 1080, 1920) {}

  Image Draw(const std::string& name) {
    Frames(1);
    return SaveRendered(target, name);
  }
  static int Brightness(const Image& image, Vec2 screen) {
    const uint8_t* p = image.Pixel(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    return p[0] + p[1] + p[2];
  }

  OffscreenTarget target;
};

TEST_F(BoxRender, TheTwoPopUpsOverTheMainScreen) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  UICanvas::Instance().GotoView<MainUI>();
  Frames(20);

  TreasureClosedUI* closed = TreasureClosedUI::Instance();
  ASSERT_NE(closed, nullptr);
  closed->Show();
  rt.Run(0.6);
  const Image locked = Draw("BoxRender.Closed.png");
  EXPECT_GT(Brightness(locked, Centre(*closed->UnlockBtn)), 250) << "the green unlock button";
  closed->Close();

  Granted(0, 4000);
  TreasureOpenUI& popup = ShowOpened();
  rt.Run(0.6);
  const Image waiting = Draw("BoxRender.Opened.png");
  const Vec2 box = Centre(*popup.boxObj);
  const Vec2 chest{box.x - 120, box.y - 60};
  const Vec2 above{box.x, box.y + 330};
  EXPECT_GT(Brightness(waiting, chest), 300) << "the chest's wood";
  EXPECT_LT(Brightness(waiting, above), 200) << "the dimmed screen above it";

  Tap(*popup.boxObj);
  rt.Run(BoxOpening::SHAKE_TIME + 0.35);
  const Image opening = Draw("BoxRender.Opening.png");
  EXPECT_GT(Brightness(opening, above), Brightness(waiting, above) + 150) << "the glow behind the open chest";
}

}  // namespace
}  // namespace glorvin::test
