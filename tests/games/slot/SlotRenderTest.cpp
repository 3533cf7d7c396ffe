// The slot screen drawn offscreen at 1080 x 1920, mid-spin and landed; the PNGs go to
// <build>/render/ for people to look at. The reels' windows clip the moving cells, and a landed
// hit shows the same symbol, at the same place, in the middle row of all three reels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "art/SpriteLibrary.h"
#include "economy/EconomyFixture.h"
#include "economy/GameManager.h"
#include "economy/GameStrategyManagers.h"
#include "economy/TestStrategies.h"
#include "games/slot/SlotGame.h"
#include "games/slot/SlotGameModule.h"
#include "games/slot/SlotMachine.h"
#include "games/slot/SlotMachineItem.h"
#include "platform/sdl/OffscreenTarget.h"
#include "render/Image.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "ui/startup/GameScreens.h"

namespace glorvin::test {
namespace {

// A screen rectangle in pixels, y down.
struct Box {
  int x, y, w, h;
};

class SlotRender : public DeviceEconomyFixture {
 protected:
  SlotRender() : target(runtime(), 1080, 1920) {
    runtime().Get<TemplateLibrary>().SetFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    runtime().Get<SpriteLibrary>().SetAssetsFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    GameScreens::Install(runtime());
    SlotGameModule::Install(runtime());
  }
  ~SlotRender() override { runtime().Get<Scene>().Clear(); }

  Image Draw(const std::string& name) {
    t.Step();
    auto read = target.ReadPixels();
    EXPECT_TRUE(read) << read.ErrorText();
    const std::filesystem::path dir = std::filesystem::path(GLORVIN_BINARY_DIR) / "render";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(target.SaveScreenshot((dir / name).string()));
    return read ? std::move(*read) : Image();
  }
  static Box BoxOf(const Node& node) {
    Vec2 corners[4];
    node.GetWorldCorners(corners);
    return {static_cast<int>(corners[0].x), static_cast<int>(1920 - corners[2].y),
            static_cast<int>(corners[2].x - corners[0].x), static_cast<int>(corners[2].y - corners[0].y)};
  }
  // The mean per-channel difference of two equal-sized boxes of two images.
  static double Difference(const Image& a, Box in, const Image& b, Box other) {
    double sum = 0;
    for (int y = 0; y < in.h; ++y) {
      for (int x = 0; x < in.w; ++x) {
        const uint8_t* p = a.Pixel(in.x + x, in.y + y);
        const uint8_t* q = b.Pixel(other.x + x, other.y + y);
        for (int c = 0; c < 3; ++c) sum += std::abs(p[c] - q[c]);
      }
    }
    return sum / (3.0 * in.w * in.h);
  }

  OffscreenTarget target;
};

TEST_F(SlotRender, MidSpinTheWindowsClipTheReelsAndALandedHitLinesUpOneSymbol) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  gateway().slotStrategy = Slot(Motivation(2, 0, 0, 0, 10), {SlotPrize("3", 8000, 1)}, 100);
  runtime().Get<GameStrategyManagers>().Rebuild();
  auto* game = dynamic_cast<SlotGame*>(runtime().Get<GameManager>().EnterByName(SlotGame::TYPE_NAME));
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->slotCtrs.size(), 3u);
  t.Step();
  // The band just above the reels' windows.
  const Box window = BoxOf(*game->slotCtrs[0]->GetNode().Parent());
  const Box above{window.x, window.y - 24, window.w, 20};
  const Image before = Draw("slot-open.png");

  game->FlashLight();
  int landed = 0;
  for (size_t r = 0; r < 3; ++r) {
    game->slotCtrs[r]->StartSlotMachine(-1, static_cast<int>(r), r == 2 ? [&] { ++landed; } : std::function<void()>());
  }
  game->StopSlotMachine(3);
  // Two thirds into a step, the cells between rows.
  for (int f = 0; f < 18; ++f) t.Step();
  const Image spinning = Draw("slot-spinning.png");
  EXPECT_LT(Difference(before, above, spinning, above), 1.0) << "no cell shows outside its window";
  EXPECT_GT(Difference(before, window, spinning, window), 1.0) << "the reels moved";

  for (int f = 0; f < 150 && !landed; ++f) t.Step();
  ASSERT_EQ(landed, 1);
  for (int f = 0; f < 10; ++f) t.Step();
  const Image done = Draw("slot-landed.png");
  const Box first = BoxOf(game->slotCtrs[0]->slotItemList[1]->GetNode());
  for (size_t r = 1; r < 3; ++r) {
    SCOPED_TRACE("reel " + std::to_string(r));
    EXPECT_EQ(game->slotCtrs[r]->MiddleSymbol(), 2);
    const Box middle = BoxOf(game->slotCtrs[r]->slotItemList[1]->GetNode());
    EXPECT_EQ(middle.y, first.y) << "on the same row";
    EXPECT_LT(Difference(done, first, done, middle), 2.0) << "the same symbol";
  }
  game->intervalTween.Kill();
}

}  // namespace
}  // namespace glorvin::test
