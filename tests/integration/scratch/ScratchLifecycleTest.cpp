// The game view's life in the registry against the local server: a game this build cannot open
// leaves it open as it was, leaving it for another game ends its countdown and its listening, and
// a game-information request that fails leaves the view as it was with the busy overlay gone.

#include <gtest/gtest.h>

#include "ScratchSession.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "core/TimerManager.h"
#include "economy/GameManager.h"
#include "economy/IGame.h"
#include "games/scratch/GetNewCard.h"
#include "scene/CanvasGroup.h"
#include "server/config/FaultInjector.h"
#include "ui/dialogs/LoadingView.h"

namespace glorvin::test {
namespace {

class ScratchLifecycle : public ScratchSession {};

TEST_F(ScratchLifecycle, LeavingTheGameEndsItsCountdownAndItsListening) {
  Start(DeckPlan(1, "[]", 20, 0));
  ASSERT_EQ(Play(std::string(SCRATCH_OPEN) + "click WinView//OkBtn\nwait 2\nexpect-visible //GetNewCard\n"), 0)
      << output;
  ASSERT_NE(GetNewCard::ins()->countdownTimer.get(), nullptr);
  const size_t timers = rt.runtime().Get<TimerManager>().timers().size();
  EXPECT_EQ(EventCenter::Controller().ListenerCount(EventConst::CARD_UNLOCKED), 1u);

  // A game this build has no view for: the scratch game stays open, countdown and all.
  GameManager& games = rt.runtime().Get<GameManager>();
  EXPECT_EQ(games.EnterByName("NoSuchGame"), nullptr);
  ASSERT_EQ(Play("wait 0.2\nexpect-visible //card1\n"), 0) << output;
  EXPECT_EQ(games.currentGame, Game());
  EXPECT_EQ(rt.runtime().Get<TimerManager>().timers().size(), timers);
  EXPECT_EQ(EventCenter::Controller().ListenerCount(EventConst::CARD_UNLOCKED), 1u);

  // Another game is entered (a stand-in: this build has no other game view).
  struct OtherGame final : IGame {
    void Enter() override {}
    void Exit() override {}
    std::string GetName() const override { return GameManager::SLOT_GAME; }
    bool IsRunning() const override { return false; }
  };
  OtherGame other;
  games.openGame = [&other, real = games.openGame](std::string_view type) -> IGame* {
    return type == GameManager::SLOT_GAME ? &other : real(type);
  };
  EXPECT_EQ(games.EnterByName(GameManager::SLOT_GAME), &other);
  ASSERT_EQ(Play("wait 0.2\nexpect-hidden //card1\n"), 0) << output;
  EXPECT_EQ(Game(), nullptr);
  EXPECT_EQ(games.currentGame, &other);
  EXPECT_EQ(rt.runtime().Get<TimerManager>().timers().size(), timers - 1);
  EXPECT_EQ(EventCenter::Controller().ListenerCount(EventConst::CARD_UNLOCKED), 0u);
  EventCenter::TriggerEvent(EventConst::CARD_UNLOCKED);

  // And the scratch game can be entered again, on its countdown.
  ASSERT_NE(games.EnterByName(GameManager::SCRATCH_GAME), nullptr);
  ASSERT_EQ(Play("wait-for //GetNewCard 5\n"), 0) << output;
}

TEST_F(ScratchLifecycle, AFailedInformationRequestLeavesTheViewAsItWas) {
  Start(DeckPlan(3));
  ASSERT_TRUE(Fail("/api/v1/game/start", 503, -1));
  CanvasGroup* group = Game()->canvasGroup;
  group->alpha = 0;
  const std::optional<GameServerData> before = Game()->gameServerData;
  Game()->FetchGameInfo();
  LoadingView* busy = LoadingView::Instance();
  ASSERT_NE(busy, nullptr);
  EXPECT_TRUE(busy->GetNode().ActiveInHierarchy());
  ASSERT_EQ(Play("wait 1\n"), 0) << output;
  EXPECT_FALSE(busy->GetNode().ActiveInHierarchy());
  EXPECT_EQ(group->alpha, 0);
  ASSERT_TRUE(Game()->gameServerData);
  EXPECT_EQ(Game()->gameServerData->currentLevel, before->currentLevel);
}

TEST_F(ScratchLifecycle, ChoosingTheGameAgainAfterAFailedFirstRequestAsksAgain) {
  Start(DeckPlan(3));
  ASSERT_TRUE(Fail("/api/v1/game/start", 503, 1));
  GameManager& games = rt.runtime().Get<GameManager>();
  games.currentGame->Exit();
  games.currentGame = nullptr;
  ASSERT_EQ(Play("wait 1\n"), 0) << output;
  ASSERT_NE(games.EnterByName(GameManager::SCRATCH_GAME), nullptr);
  ASSERT_EQ(Play("wait 1\n"), 0) << output;
  CanvasGroup* group = Game()->canvasGroup;
  EXPECT_EQ(group->alpha, 0) << "the failed request leaves the game empty";

  // The scratch tab again: the deck is asked for once more, and the card comes.
  EXPECT_EQ(games.EnterByName(GameManager::SCRATCH_GAME), nullptr);
  ASSERT_EQ(Play("wait-for //card1//cover 5\nwait 1\n"), 0) << output;
  EXPECT_EQ(group->alpha, 1);
  // With the card shown, choosing the game again asks for nothing: an armed fault stays unused.
  ASSERT_TRUE(Fail("/api/v1/game/start", 503, 1));
  EXPECT_EQ(games.EnterByName(GameManager::SCRATCH_GAME), nullptr);
  ASSERT_EQ(Play("wait 0.5\n"), 0) << output;
  EXPECT_EQ(server->Faults()->List().size(), 1u);
}

}  // namespace
}  // namespace glorvin::test
