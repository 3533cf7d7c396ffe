// Pictures of the start-up screen, the main screen, each reward presentation and a coin flight,
// drawn offscreen and saved as PNGs under the build folder (startup-png/), each checked to be a
// real picture rather than a blank or single-colour frame.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "economy/GameManager.h"
#include "fx/PathMoveManager.h"
#include "platform/Screen.h"
#include "platform/ScreenMapping.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/UIImage.h"
#include "support/PixelChecks.h"
#include "ui/LazyImage.h"
#include "ui/dialogs/ToastView.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/MainUI.h"
#include "wire/ServerPaths.h"

namespace glorvin::test {
namespace {

namespace fs = std::filesystem;

class StartupRender : public ::testing::Test {
 protected:
  StartupRender()
      : game({.planText = R"({"startBalances": [{"currency": "GOLD", "amount": 48250},
                                                          {"currency": "USD", "amount": 3.75},
                                                          {"currency": "LUCKY_SLOT", "amount": 5}]})"}),
        target(game.runtime(), 540, 960) {}

  // Saves the last drawn frame and checks it has the many colours of art, text and effects.
  void Save(const std::string& name) {
    const fs::path folder = fs::path(GLORVIN_BINARY_DIR) / "startup-png";
    fs::create_directories(folder);
    const fs::path file = folder / (name + ".png");
    auto saved = target.SaveScreenshot(file.string());
    ASSERT_TRUE(saved) << saved.ErrorText();
    auto pixels = target.ReadPixels();
    ASSERT_TRUE(pixels) << pixels.ErrorText();
    EXPECT_GT(DistinctColours(*pixels), 500u) << name;
  }

  GameBoot game;
  OffscreenTarget target;
};

// A failing stage's toast is drawn in the frame: the pixels under it change when it goes.
TEST_F(StartupRender, AStageErrorToastIsInTheFrame) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  server::Fault fault;
  fault.code = 1001;
  game.FailRequest(server_paths::LOGIN, 1, fault);
  ASSERT_TRUE(game.RunUntil([&] { return game.Shown("LoadingUI/retryBtn"); }, 5));
  game.Run(0.2);
  ASSERT_THAT(game.Toast(), ::testing::StartsWith("Error:"));
  auto* toast = dynamic_cast<ToastView*>(game.runtime().Find<ToastPresenter>());
  ASSERT_NE(toast, nullptr);
  Vec2 corners[4];
  toast->Root()->GetComponentInChildren<Text>()->GetNode().GetWorldCorners(corners);
  Save("00-stage-error-toast");
  auto withToast = target.ReadPixels();
  ASSERT_TRUE(withToast);
  ASSERT_TRUE(game.RunUntil([&] { return game.Toast().empty(); }, 5));
  game.Run(0.5);
  auto without = target.ReadPixels();
  ASSERT_TRUE(without);
  const ScreenMapping& mapping = game.Get<Screen>().Mapping();
  const Vec2 low = mapping.ScreenToWindow(corners[0]), high = mapping.ScreenToWindow(corners[2]);
  int changed = 0;
  for (int y = static_cast<int>(std::min(low.y, high.y)); y < static_cast<int>(std::max(low.y, high.y)); ++y) {
    for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
      changed += std::memcmp(withToast->Pixel(x, y), without->Pixel(x, y), 3) != 0;
    }
  }
  EXPECT_GT(changed, 100) << "the toast's text is drawn";
}

// The start-up screen shows its own art from its first frame, never its plain placeholder colour
// while the network is busy with the sign-in.
TEST_F(StartupRender, TheStartUpScreenShowsItsArtFromItsFirstFrame) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  for (int frame = 0; frame < 15; ++frame) {
    game.Frame();
    Node* loading = game.Find("LoadingUI");
    ASSERT_NE(loading, nullptr);
    for (const LazyImage* image : loading->GetComponentsInChildren<LazyImage>()) {
      EXPECT_TRUE(image->IsPainted()) << "frame " << frame << ": " << image->sprite;
    }
    if (frame == 0) Save("00-startup-first-frame");
  }
}

TEST_F(StartupRender, StartUpThenMainScreen) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  game.Run(0.6);
  ASSERT_NE(game.Find("LoadingUI"), nullptr);
  Save("01-startup");
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 5));
  game.Run(1);
  Save("02-main");
}

TEST_F(StartupRender, EachRewardPresentation) {
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 5));
  struct Case {
    const char* name;
    float amount;
    WinView::ASSETS_TYPE type;
    bool canDouble;
    double after;
  };
  const Case cases[] = {
      {"03-reward-coins", 12000, WinView::ASSETS_TYPE::Coin, false, 1.6},
      {"04-reward-tokens", 3, WinView::ASSETS_TYPE::LuckSlot, true, 1.0},
      {"05-reward-cash", 0.5f, WinView::ASSETS_TYPE::Money, false, 1.2},
      {"06-reward-close", 1500, WinView::ASSETS_TYPE::Coin, false, 3.2},
  };
  for (const Case& c : cases) {
    WinView* view = WinView::Instance();
    ASSERT_NE(view, nullptr);
    view->Show(c.amount, c.type, nullptr, nullptr, c.canDouble);
    game.Run(c.after);
    Save(c.name);
    view->Hide();
  }
  WinView::Instance()->ShowInviteEarn(2000, WinView::ASSETS_TYPE::Coin, 3);
  game.Run(1.6);
  Save("07-reward-invite");
}

// The play disc at the left of every video button stays round, whatever the button's height.
TEST_F(StartupRender, VideoButtonsKeepTheirPlayDiscRound) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 5));
  WinView::Instance()->Show(3, WinView::ASSETS_TYPE::LuckSlot, nullptr, nullptr, true);
  ASSERT_NE(game.Get<GameManager>().openGame("ScratchGame"), nullptr);
  // A new visitor's guide would cover the game's panels.
  if (Node* guide = game.Get<Scene>().RootCanvas().FindDescendant("GuideView")) guide->SetActive(false);
  struct Case {
    const char* panel;
    const char* button;
  };
  const Case cases[] = {{"WinView", "DoubleBtn"}, {"GetNewCard", "GetCardBtn"}, {"VideoUnlockUI", "UnlockBtn"}};
  for (const Case& c : cases) {
    Node* panel = game.Get<Scene>().RootCanvas().FindDescendant(c.panel);
    ASSERT_NE(panel, nullptr) << c.panel;
    Node* button = panel->FindDescendant(c.button);
    const std::string path = std::string(c.panel) + "//" + c.button;
    ASSERT_NE(button, nullptr) << path;
    // Each button's panel shown alone, wherever the flow would show it.
    std::vector<Node*> opened;
    for (Node* n = button; n; n = n->Parent()) {
      if (!n->ActiveSelf()) opened.push_back(n);
      n->SetActive(true);
    }
    game.Run(1);
    Save(std::string("09-video-button-") + c.panel);
    auto pixels = target.ReadPixels();
    ASSERT_TRUE(pixels);
    Vec2 corners[4];
    button->GetWorldCorners(corners);
    const ScreenMapping& mapping = game.Get<Screen>().Mapping();
    const Vec2 low = mapping.ScreenToWindow(corners[0]), high = mapping.ScreenToWindow(corners[2]);
    // The disc sits in the first 150 units, left of the label.
    const int x0 = static_cast<int>(low.x), x1 = static_cast<int>(low.x + 150 * mapping.scale);
    const int y0 = static_cast<int>(high.y), y1 = static_cast<int>(low.y);
    int left = x1, right = x0, top = y1, bottom = y0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = pixels->Pixel(x, y);
        if (p[0] < 215 || p[1] < 235 || p[2] < 200) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    ASSERT_LT(left, right) << path << ": no disc";
    const double aspect = static_cast<double>(bottom - top + 1) / (right - left + 1);
    EXPECT_NEAR(aspect, 1.0, 0.1) << path << ": the disc is " << right - left + 1 << " x " << bottom - top + 1;
    for (Node* n : opened) n->SetActive(false);
    WinView::Instance()->Hide();
  }
}

TEST_F(StartupRender, CoinsFlyToTheCounter) {
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 5));
  MainUI* main = MainUI::ins();
  ASSERT_NE(main, nullptr);
  PathMoveManager::Instance()->Play(10, Vec3{540, 900, 0}, main->Gold->WorldPosition(), nullptr);
  PathMoveManager::Instance()->PlayCoupon(1, *main->SlotPos, nullptr);
  game.Run(0.9);
  // Every icon in flight shows its art (a copy of an icon whose art is missing is a white square).
  int flying = 0;
  for (const auto& icon : PathMoveManager::Instance()->GetNode().Children()) {
    if (!icon->ActiveSelf()) continue;
    for (const UIImage* image : icon->GetComponentsInChildren<UIImage>()) {
      ++flying;
      EXPECT_NE(image->sprite, nullptr) << icon->Path();
    }
  }
  EXPECT_GT(flying, 0);
  Save("08-coin-flight");
}

}  // namespace
}  // namespace glorvin::test
