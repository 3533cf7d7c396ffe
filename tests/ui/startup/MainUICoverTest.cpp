// The main screen under the start-up screen: nothing of it shown, still following the balances,
// and back as the open game wants it when uncovered.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "economy/GameManager.h"
#include "economy/IGame.h"
#include "net/DataScript.h"
#include "scene/Text.h"
#include "ui/UICanvas.h"
#include "ui/main/MainUI.h"

namespace glorvin::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MainUICoverTest : public ScreensFixture {
 protected:
  MainUI& Open() {
    MainUI* main = UICanvas::Instance().GotoView<MainUI>();
    EXPECT_NE(main, nullptr);
    Frames(1);
    return *main;
  }
  static std::vector<std::string> Shown(MainUI& main) {
    std::vector<std::string> shown;
    for (const auto& child : main.GetNode().Children()) {
      if (child->ActiveSelf()) shown.push_back(child->Name());
    }
    return shown;
  }
};

TEST_F(MainUICoverTest, CoveredItShowsNothingForFramesButKeepsFollowingTheBalance) {
  MainUI& main = Open();
  main.SetCovered(true);
  Frames(5);
  EXPECT_THAT(Shown(main), IsEmpty());
  Get<DataScript>().amountMoney = 0.35f;
  EventCenter::TriggerEvent(EventConst::ADD_MONEY);
  EXPECT_EQ(main.MeiYuanNun->text, "0.35");
}

TEST_F(MainUICoverTest, UncoveredItShowsTheHomePageOnlyWithNoGameOpen) {
  struct Game final : IGame {
    void Enter() override {}
    void Exit() override {}
    std::string GetName() const override { return "ScratchGame"; }
    bool IsRunning() const override { return true; }
  };
  Game game;
  for (const bool gameOpen : {false, true}) {
    SCOPED_TRACE(gameOpen);
    MainUI& main = Open();
    main.SetCovered(true);
    Frames(1);
    Get<GameManager>().currentGame = gameOpen ? Ref<IGame>(&game, game.GameGuard()) : nullptr;
    main.SetCovered(false);
    if (gameOpen) {
      EXPECT_THAT(Shown(main), ElementsAre("backimg", "BottomUI", "TopUI"));
    } else {
      EXPECT_THAT(Shown(main), ElementsAre("backimg", "Home", "BottomUI", "TopUI"));
    }
    Frames(2);
    EXPECT_EQ(main.homePanel->ActiveSelf(), !gameOpen);
    Get<GameManager>().currentGame = nullptr;
  }
}

}  // namespace
}  // namespace glorvin::test
