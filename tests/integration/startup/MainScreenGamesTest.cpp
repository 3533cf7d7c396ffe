// The games the main screen opens, in the client as the app wires it: every one this build has
// (its game component registered) ships its template and opens from its button through the real
// opener, and the scratch game is one of them; a tap on one the build lacks leaves the player in
// the game that is open.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameBoot.h"
#include "economy/GameManager.h"
#include "economy/IGame.h"
#include "scene/templates/ComponentRegistry.h"
#include "scene/widgets/Button.h"
#include "ui/main/MainUI.h"

namespace glorvin::test {
namespace {

// The main screen's game buttons (its tabs) and the game each one opens.
struct MainScreenGame {
  Button* MainUI::*button;
  const char* type;
};
constexpr MainScreenGame MAIN_SCREEN_GAMES[] = {
    {&MainUI::DailyCheckBtn, GameManager::SCRATCH_GAME},
    {&MainUI::SlotBtn, GameManager::SLOT_GAME},
    {&MainUI::LuckySpinBtn, GameManager::TURNTABLE_GAME},
    {&MainUI::lettoBtn, GameManager::LETTO_GAME},
};

// The node's path below the root canvas, as GameBoot finds nodes.
std::string PathBelowCanvas(const Node& node) {
  const std::string path = node.Path();
  return path.substr(path.find('/') + 1);
}

TEST(MainScreenGames, EveryGameInTheBuildHasItsTemplateAndOpensFromItsButton) {
  GameBoot game;
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 15));
  game.PutGuideAway();
  const ComponentRegistry& registry = game.Get<ComponentRegistry>();
  GameManager& games = game.Get<GameManager>();
  MainUI* main = MainUI::ins();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(registry.Has(GameManager::SCRATCH_GAME)) << "the scratch game is in every build";

  for (const MainScreenGame& row : MAIN_SCREEN_GAMES) {
    SCOPED_TRACE(row.type);
    const Button* button = main->*row.button;
    ASSERT_NE(button, nullptr);
    IGame* before = games.currentGame.Get();
    ASSERT_NE(before, nullptr) << "a game is open on the main screen";
    game.Tap(PathBelowCanvas(button->GetNode()));
    game.Frame();
    if (registry.Has(row.type)) {
      const auto file =
          std::filesystem::path(GLORVIN_SOURCE_DIR) / "assets" / "Games" / (std::string(row.type) + ".json");
      EXPECT_TRUE(std::filesystem::exists(file)) << file;
      ASSERT_NE(games.currentGame.Get(), nullptr);
      EXPECT_EQ(games.currentGame->GetName(), row.type);
      EXPECT_TRUE(game.Shown(row.type));
    } else {
      EXPECT_EQ(games.currentGame, before) << "the open game stays";
      EXPECT_TRUE(game.Shown(before->GetName()));
    }
    EXPECT_FALSE(game.Shown("MainUI/" + std::string(MainUI::HOME_PANEL))) << "a game covers the home page";
  }
}

}  // namespace
}  // namespace glorvin::test
