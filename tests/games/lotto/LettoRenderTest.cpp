// The lotto drawn offscreen at 1080 x 1920: the pick board with a ticket half filled, the
// countdown of a submitted ticket, and a draw under way with the ticket's matches lit. The PNGs
// go to <build>/render/ for people to look at.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "LottoFixture.h"
#include "games/RenderShot.h"
#include "games/lotto/LettoDrawingPanel.h"
#include "games/lotto/LettoGame.h"
#include "games/lotto/LettoPickNumber.h"
#include "games/lotto/LettoPickNumberPanel.h"
#include "games/lotto/LettoSetController.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Text.h"
#include "ui/startup/GameScreens.h"

namespace glorvin::test {
namespace {

class LettoRender : public LottoFixture {
 protected:
  LettoRender() : target(runtime(), 1080, 1920) {}

  LettoGame& OpenGame(const LettoProgress& progress) {
    IGame* opened = GameScreens::OpenGameView(runtime(), LettoGame::TYPE_NAME);
    EXPECT_NE(opened, nullptr);
    auto& game = *dynamic_cast<LettoGame*>(opened);
    LettoResponse response;
    response.progress = progress;
    game.lettoResponse = response;
    return game;
  }
  static LettoProgress Open(std::vector<LettoNumber> tickets) {
    LettoProgress progress;
    progress.current = LettoHistroy{"20260101-000100", std::move(tickets), std::nullopt};
    progress.countdown = 154;
    progress.levels = PlanLevels();
    return progress;
  }

  Image Draw(const std::string& name) {
    Frames(1);
    return SaveRendered(target, name);
  }
  // Red, green and blue at a point of the screen (origin lower left).
  static std::array<int, 3> At(const Image& image, Vec2 screen) {
    const uint8_t* p = image.Pixel(static_cast<int>(screen.x), static_cast<int>(1920 - screen.y));
    return {p[0], p[1], p[2]};
  }

  OffscreenTarget target;
};

TEST_F(LettoRender, ThePickBoardWithATicketHalfFilled) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  LettoGame& game = OpenGame(Open({}));
  game.pickNumberPanel->Show();
  Frames(2);
  for (int32_t n : {7, 23, 41}) game.pickNumberPanel->PickNumber(n);
  const Image shot = Draw("LettoRender.PickBoard.png");
  // A chosen board ball is blue, one not chosen is its pale grey.
  const auto chosen = At(shot, Centre(*game.pickNumberPanel->bluePanel->Find("23")));
  const auto free = At(shot, Centre(*game.pickNumberPanel->bluePanel->Find("24")));
  EXPECT_GT(chosen[2] - chosen[0], 100);
  EXPECT_LT(std::abs(free[2] - free[0]), 40);
  EXPECT_EQ(game.pickNumberPanel->pickNumbers[2]->numText->text, "41");
}

TEST_F(LettoRender, TheCountdownOfASubmittedTicket) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  LettoGame& game = OpenGame(Open({Ticket({3, 17, 28, 41, 59}, 7)}));
  game.drawingPanel->Show();
  Frames(2);
  Draw("LettoRender.Waiting.png");
  EXPECT_EQ(game.drawingPanel->countdownText->text, "00:02:34");
  EXPECT_EQ(game.drawingPanel->rewardText->text, "$1000");
}

TEST_F(LettoRender, ADrawUnderWayLightsTheMatches) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  LettoProgress progress = Open({});
  progress.history = LettoHistroy{"20260101-000100",
                                  {Ticket({3, 17, 28, 41, 59}, 7), Ticket({2, 10, 30, 45, 50}, 9)},
                                  Ticket({3, 10, 28, 45, 6}, 9)};
  LettoGame& game = OpenGame(progress);
  game.drawingPanel->Show();
  // Five balls have landed, the red one is on its way.
  rt.Run(4.8);
  const Image shot = Draw("LettoRender.DrawWithMatches.png");
  LettoSetController& one = *game.drawingPanel->setOne;
  std::string lit;
  for (LettoPickNumber* ball : one.Numbers()) lit += ball->Highlighted() ? '1' : '0';
  EXPECT_EQ(lit, "101000");
  // The ring of a matched ball is gold where an unmatched ball shows the row's white.
  const Vec2 ring{0, 74};
  const auto matched = At(shot, Centre(one.Numbers()[0]->GetNode()) + ring);
  const auto plain = At(shot, Centre(one.Numbers()[1]->GetNode()) + ring);
  EXPECT_GT(matched[0] - matched[2], 80) << "gold";
  EXPECT_LT(std::abs(plain[0] - plain[2]), 40) << "white";
  EXPECT_TRUE(game.isRunning);
}

}  // namespace
}  // namespace glorvin::test
