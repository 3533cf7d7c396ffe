// The game registry: one game view open at a time, not switched in the middle of a round, and
// kept when the game asked for cannot be opened; the game and controller bases' current
// instances.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "economy/GameManager.h"
#include "scene/Component.h"
#include "scene/Scene.h"
#include "ui/BaseController.h"
#include "ui/BaseGame.h"

namespace glorvin::test {
namespace {

template <class T>
class CountingGame : public BaseGame<T> {
 public:
  explicit CountingGame(Runtime& runtime) : runtime_(runtime) {}
  Runtime& GetRuntime() const { return runtime_; }
  void Enter() override {
    BaseGame<T>::Enter();
    ++enters;
  }
  void Exit() override { ++exits; }
  int enters = 0;
  int exits = 0;

 private:
  Runtime& runtime_;
};

class TestScratchGame : public CountingGame<TestScratchGame> {
 public:
  using CountingGame::CountingGame;
  static constexpr const char* TYPE_NAME = "ScratchGame";
};

class TestSlotGame : public CountingGame<TestSlotGame> {
 public:
  using CountingGame::CountingGame;
  static constexpr const char* TYPE_NAME = "SlotGame";
};

class GameRegistryTest : public EconomyFixture {
 protected:
  GameRegistryTest() {
    games().openGame = [this](std::string_view type) -> IGame* {
      opened.push_back(std::string(type));
      if (type == TestScratchGame::TYPE_NAME)
        views.push_back(std::make_unique<TestScratchGame>(runtime()));
      else if (type == TestSlotGame::TYPE_NAME)
        views.push_back(std::make_unique<TestSlotGame>(runtime()));
      else
        return nullptr;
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

TEST_F(GameRegistryTest, AGameThatCannotBeOpenedLeavesThePlayerInTheOpenGame) {
  TestScratchGame* scratch = games().Enter<TestScratchGame>();
  ASSERT_TRUE(scratch);
  EXPECT_FALSE(games().EnterByName("LettoGame"));
  EXPECT_EQ(games().currentGame, scratch);
  EXPECT_EQ(scratch->exits, 0) << "the open game is left only for one that opened";
  EXPECT_EQ(TestScratchGame::Instance(), scratch);
  EXPECT_EQ(t.errors.size(), 1u);
  games().openGame = nullptr;
  EXPECT_FALSE(games().Enter<TestSlotGame>());
  EXPECT_EQ(games().currentGame, scratch);
  EXPECT_EQ(scratch->exits, 0);
}

TEST_F(GameRegistryTest, TheNewGamesViewIsOpenedBeforeTheOpenGameIsLeftAndEnteredAfter) {
  std::vector<std::string> order;
  struct Recording final : IGame {
    Recording(std::vector<std::string>& o, std::string n) : order(o), name(std::move(n)) {}
    void Enter() override { order.push_back("enter " + name); }
    void Exit() override { order.push_back("exit " + name); }
    std::string GetName() const override { return name; }
    bool IsRunning() const override { return false; }
    std::vector<std::string>& order;
    std::string name;
  };
  std::vector<std::unique_ptr<Recording>> made;
  games().openGame = [&](std::string_view type) -> IGame* {
    order.push_back("open " + std::string(type));
    made.push_back(std::make_unique<Recording>(order, std::string(type)));
    return made.back().get();
  };
  games().EnterByName("ScratchGame");
  games().EnterByName("SlotGame");
  EXPECT_EQ(order, (std::vector<std::string>{"open ScratchGame", "enter ScratchGame", "open SlotGame",
                                             "exit ScratchGame", "enter SlotGame"}));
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

TEST_F(EconomyFixture, AControllerThatGoesLeavesTheRegistryWithoutTakingANewerOneWithIt) {
  Node& parent = runtime().Get<Scene>().RootCanvas();
  TestController& older = BaseController<TestController>::Start(parent);
  TestController& newer = BaseController<TestController>::Start(parent);
  EXPECT_EQ(TestController::Instance(), &newer);
  older.GetNode().Destroy();
  t.Step();
  EXPECT_EQ(TestController::Instance(), &newer);
  newer.GetNode().Destroy();
  t.Step();
  EXPECT_EQ(TestController::Instance(), nullptr);
}

}  // namespace
}  // namespace glorvin::test
