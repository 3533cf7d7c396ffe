// The start-up screen paints the scratch game's first art while its bar rolls to the end: the
// first two themes' faces, covers and symbols are painted before the main screen takes over, and
// the cards then wear exactly those themes. A start-up that stops at a stage paints none of it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "games/scratch/Card.h"
#include "games/scratch/CardItem.h"
#include "games/scratch/CardLayout.h"
#include "games/scratch/ScratchGame.h"
#include "games/scratch/ScratchTheme.h"
#include "games/scratch/Scratchers.h"
#include "games/scratch/ThemeBag.h"
#include "net/DataScript.h"
#include "scene/UIImage.h"
#include "ui/SpriteWarmUp.h"
#include "ui/startup/LoadingUI.h"
#include "ui/startup/StartupEvents.h"
#include "wire/ServerPaths.h"

namespace glorvin::test {
namespace {

std::vector<std::string> ThemeArt(int theme) {
  std::vector<std::string> names{ScratchTheme::Face(theme), ScratchTheme::Cover(theme)};
  for (int k = 0; k <= ScratchTheme::OTHER_SYMBOLS; ++k) names.push_back(ScratchTheme::Symbol(theme, k));
  return names;
}

LoadingUI* Loading(GameBoot& game) {
  Node* node = game.Find("LoadingUI");
  return node ? node->GetComponent<LoadingUI>() : nullptr;
}

Card* FaceOn(const char* card) {
  ScratchGame* game = ScratchGame::Instance();
  return game ? game->FaceOf(game->CardNamed(card)) : nullptr;
}

TEST(StartupWarmUp, TheFirstTwoThemesArePaintedBeforeTheMainScreenAndTheCardsWearThem) {
  GameBoot game;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        LoadingUI* view = Loading(game);
        return view && view->currentProgress == LoadingUI::STAGE_COUNT;
      },
      5));
  const std::vector<int32_t> themes = game.Get<ThemeBag>().Peek(2);
  ASSERT_EQ(themes.size(), 2u);
  std::vector<std::string> art = ThemeArt(themes[0]);
  for (const std::string& name : ThemeArt(themes[1])) art.push_back(name);

  // The hand-over ends with the sign-in check or the guide: what was painted by then.
  std::vector<std::string> unpainted;
  bool handedOver = false;
  auto atHandOver = [&] {
    handedOver = true;
    for (const std::string& name : art) {
      if (!game.Get<SpriteWarmUp>().IsPainted(name)) unpainted.push_back(name);
    }
  };
  StartupEvents& handOver = game.Get<StartupEvents>();
  Connection signSeen = handOver.onSignInCheckDue.Connect(atHandOver);
  Connection guideSeen = handOver.onGuideDue.Connect([&](const GameServerLuckyScratch&) { atHandOver(); });
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 2));
  ASSERT_TRUE(handedOver);
  EXPECT_THAT(unpainted, ::testing::IsEmpty());
  // The template's own art was painted ahead too.
  for (const char* name : {"icon/lock", "icon/clock", "scratch/cell_hit"}) {
    EXPECT_TRUE(game.Get<SpriteWarmUp>().IsPainted(name)) << name;
  }

  // The deck arrives: the front card wears the first theme, the one behind it the second.
  ASSERT_TRUE(game.RunUntil(
      [&] {
        Card* back = FaceOn(ScratchGame::BACK);
        return back && back->faceImage && back->faceImage->SpriteName() == ScratchTheme::Face(themes[1]);
      },
      5))
      << ::testing::PrintToString(game.rt.errors);
  Card* front = FaceOn(ScratchGame::FRONT);
  ASSERT_NE(front, nullptr);
  ASSERT_NE(front->faceImage, nullptr);
  EXPECT_EQ(front->faceImage->SpriteName(), ScratchTheme::Face(themes[0]));
  // The cover drawn is the very image painted ahead.
  ASSERT_NE(front->scratcher, nullptr);
  EXPECT_EQ(front->scratcher->foregroundMap, game.Get<SpriteLibrary>().Get(ScratchTheme::Cover(themes[0])));
  CardLayout* grid = ScratchGame::Instance()->CardNamed(ScratchGame::FRONT)->GetComponentInChildren<CardLayout>(true);
  ASSERT_NE(grid, nullptr);
  const std::string prefix = "scratch/theme" + std::to_string(themes[0]) + "/symbol";
  int symbols = 0;
  for (CardItem* cell : grid->cardList) {
    if (!cell || !cell->randomImage || !cell->randomImage->GetNode().ActiveSelf()) continue;
    EXPECT_THAT(cell->randomImage->SpriteName(), ::testing::StartsWith(prefix));
    ++symbols;
  }
  EXPECT_GT(symbols, 0);
  EXPECT_EQ(game.Get<DataScript>().RandomNum, themes[1]);
}

TEST(StartupWarmUp, AStartUpThatStopsAtAStagePaintsNoneOfTheGamesArt) {
  GameBoot game;
  server::Fault fault;
  fault.code = 1004;
  // The treasure box, the last stage.
  game.FailRequest(server_paths::GAME_INFO, 3, fault);
  ASSERT_TRUE(game.RunUntil([&] { return game.Shown("LoadingUI/retryBtn"); }, 5));
  game.Run(2);
  ASSERT_TRUE(game.Shown("LoadingUI/retryBtn"));
  SpriteWarmUp& warmUp = game.Get<SpriteWarmUp>();
  EXPECT_EQ(warmUp.PendingPrefetch(), 0u);
  for (int theme = 1; theme <= ScratchTheme::COUNT; ++theme) {
    for (const std::string& name : ThemeArt(theme)) EXPECT_FALSE(warmUp.IsPainted(name)) << name;
  }
  for (const char* name : {"icon/lock", "icon/clock", "scratch/cell_hit"}) EXPECT_FALSE(warmUp.IsPainted(name)) << name;
}

}  // namespace
}  // namespace glorvin::test
