// The game registry: one game view open at a time, not switched in the middle of a round; the
// game and controller bases' current instances.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "ui/BaseController.h"
#include "ui/BaseGame.h"
#include "economy/GameManager.h"
#include "scene/Component.h"
#include "scene/Scene.h"

namespace glorvin::test {
namespace {

template <class T>
class CountingGame : public BaseGame<T> {
 public:
  void Enter() override {
    BaseGame<T>::Enter();
    ++enters;
  }
  void Exit() override { ++exits; }
  int enters = 0;
  int exits = 0;
};

class TestScratchGame : public CountingGame<TestScratchGame> {
 public:
  static constexpr const char* TYPE_NAME = "ScratchGame";
};

class TestSlotGame : public CountingGame<TestSlotGame> {
 public:
  static constexpr const char* TYPE_NAME = "SlotGame";
};

class GameRegistryTest : public EconomyFixture {
 protected:
  GameRegistryTest() {
    games().openGame = [this](std::string_view type) -> IGame* {
      opened.push_back(std::string(type));
      if (type == TestScratchGame::TYPE_NAME) views.push_back(std::make_unique<TestScratchGame>());
      else if (type == TestSlotGame::TYPE_NAME) views.push_back(std::make_unique<TestSlotGame>());
      else return nullptr;
      return views.back().get();
    };
  }
  GameManager& games() { return runtime().Get<GameManager>(); }

  std::vector<std::unique_ptr<IGame>> views;
  std::vector<std::string> opened;
};

TEST_F(GameRegistryTest, EnteringAGameOpensItsViewAndMakesItCurrent) {
  TestScratchGame* scratch = games().Enter<TestScratchGame>();
  ASSERT_TRUE(scratch);
  EXPECT_EQ(scratch->enters, 1);
  EXPECT_EQ(scratch->GetName(), "ScratchGame");
  EXPECT_EQ(games().currentGame, scratch);
  EXPECT_EQ(TestScratchGame::Instance(), scratch);
  EXPECT_NE(std::find(t.debugLines.begin(), t.debugLines.end(), "Enter ScratchGame"), t.debugLines.end());
}

TEST_F(GameRegistryTest, TheOpenGameIsLeftForAnotherUnlessARoundRunsOrItIsTheSameGame) {
  TestScratchGame* scratch = games().Enter<TestScratchGame>();
  ASSERT_TRUE(scratch);

  EXPECT_FALSE(games().Enter<TestScratchGame>()) << "the same game";
  EXPECT_EQ(scratch->exits, 0);

  scratch->isRunning = true;
  EXPECT_FALSE(games().Enter<TestSlotGame>()) << "a round is running";
  EXPECT_EQ(scratch->exits, 0);
  EXPECT_EQ(games().currentGame, scratch);

  scratch->isRunning = false;
  TestSlotGame* slot = games().Enter<TestSlotGame>();
  ASSERT_TRUE(slot);
  EXPECT_EQ(scratch->exits, 1);
  EXPECT_EQ(games().currentGame, slot);
  EXPECT_EQ(opened, (std::vector<std::string>{"ScratchGame", "SlotGame"}));
  games().ReturnLastGame();
  EXPECT_EQ(games().currentGame, slot) << "returning to the last game does nothing";
}

TEST_F(GameRegistryTest, AViewThatCannotBeOpenedLeavesNoGameOpen) {
  games().Enter<TestScratchGame>();
  EXPECT_FALSE(games().EnterByName("LettoGame"));
  EXPECT_EQ(games().currentGame, nullptr);
  EXPECT_EQ(t.errors.size(), 1u);
  games().openGame = nullptr;
  EXPECT_FALSE(games().Enter<TestSlotGame>());
}

TEST_F(GameRegistryTest, AGameViewThatGoesAwayLeavesTheRegistry) {
  TestScratchGame* scratch = games().Enter<TestScratchGame>();
  ASSERT_TRUE(scratch);
  views.clear();
  EXPECT_EQ(games().currentGame, nullptr);
  EXPECT_EQ(TestScratchGame::Instance(), nullptr);
  EXPECT_TRUE(games().Enter<TestScratchGame>()) << "and it can be opened again";
}

class TestController : public Component, public BaseController<TestController> {
 public:
  static constexpr const char* TYPE_NAME = "Controller";
};

TEST_F(EconomyFixture, AControllerIsBuiltOnItsOwnNamedObject) {
  Node& parent = runtime().Get<Scene>().RootCanvas();
  TestController& controller = BaseController<TestController>::Start(parent);
  EXPECT_EQ(TestController::Instance(), &controller);
  EXPECT_EQ(controller.GetNode().Name(), "Controller");
  EXPECT_EQ(controller.GetNode().Parent(), &parent);
}

}  // namespace
}  // namespace glorvin::test
