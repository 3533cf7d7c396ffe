// The scratch game drawn offscreen at 1080 x 1920: a card laid out from a server card and
// scratched over its left half shows the symbols there and the cover elsewhere. The PNG goes to
// <build>/render/ for people to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "games/RenderShot.h"
#include "games/scratch/Card.h"
#include "games/scratch/ScratchGame.h"
#include "games/scratch/ScratchGameModule.h"
#include "games/scratch/Scratchers.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Node.h"
#include "scene/Text.h"
#include "ui/UiFixture.h"
#include "ui/startup/GameScreens.h"

namespace glorvin::test {
namespace {

struct Rgb {
  int r, g, b;
};

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class ScratchCardRender : public ::testing::Test, public UiFixture {
 protected:
  ScratchCardRender() : target(runtime(), 1080, 1920) { ScratchGameModule::Install(runtime()); }

  ScratchGame& OpenGame() {
    IGame* game = GameScreens::OpenGameView(runtime(), ScratchGame::TYPE_NAME);
    EXPECT_NE(game, nullptr);
    return *dynamic_cast<ScratchGame*>(game);
  }

  static GameServerData Deal(bool hit) {
    GameServerData data;
    data.totalLevel = 8;
    data.currentLevel = 3;
    data.ads.emplace();
    GameServerLuckyScratch card;
    card.award = {0, "GOLD", 50000, 0, "big", hit};
    card.awardExt = {0, "GOLD", 1500, 0, "small", false};
    data.extensions.emplace().GameLuckyScratch = card;
    return data;
  }

  Image Draw(const std::string& name) {
    Frames(1);
    return SaveRendered(target, name);
  }
  static Rgb At(const Image& image, Vec2 screen) {
    const uint8_t* p = image.Pixel(static_cast<int>(screen.x), static_cast<int>(1920 - screen.y));
    return {p[0], p[1], p[2]};
  }

  OffscreenTarget target;
};

TEST_F(ScratchCardRender, AHalfScratchedCardShowsItsSymbolsWhereScratched) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  ScratchGame& game = OpenGame();
  game.gameServerData = Deal(false);
  game.Swing(false);
  Frames(10);
  Card* front = game.FaceOf(game.CardNamed(ScratchGame::FRONT));
  ASSERT_NE(front, nullptr);
  Scratchers& cover = *front->scratcher;

  // Without the cover, the grid as it is; then the cover scratched over its left half.
  cover.GetNode().SetActive(false);
  const Image bare = Draw("ScratchCardRender.Uncovered.png");
  cover.GetNode().SetActive(true);
  Vec2 corners[4];
  cover.GetNode().GetWorldCorners(corners);
  const float left = corners[0].x, bottom = corners[0].y, right = corners[2].x, top = corners[2].y;
  for (float y = bottom + 20; y < top; y += 40) {
    for (float x = left + 40; x < (left + right) / 2; x += 40) cover.Paint(x, y);
  }
  const Image half = Draw("ScratchCardRender.HalfScratched.png");

  const Vec2 scratched{left + 150, (bottom + top) / 2 + 40};
  const Vec2 covered{right - 150, (bottom + top) / 2 + 40};
  EXPECT_LE(Distance(At(half, scratched), At(bare, scratched)), 12);
  EXPECT_GT(Distance(At(half, covered), At(bare, covered)), 60);
  // The card's plate shows the big prize with its thousands separator.
  EXPECT_EQ(front->amountText->text, "50,000");
}

}  // namespace
}  // namespace glorvin::test
