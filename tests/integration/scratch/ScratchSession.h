#pragma once
// The whole client against the local server (GameSession), started up to the open scratch game:
// a new visitor's guide played through first, then the game's front card shown.

#include <gtest/gtest.h>

#include <string>

#include "Launcher.h"
#include "ScriptRunner.h"
#include "games/scratch/Card.h"
#include "games/scratch/ScratchGame.h"
#include "games/scratch/Scratchers.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "support/session/GameSession.h"
#include "ui/main/MainUI.h"

namespace glorvin::test {

// A plan for the scratch deck that pays the same every time: regular cards with 1,500 coins
// each (the big prize of 50,000 coins is never won unless a card is listed in hitCards).
inline std::string DeckPlan(int cards, const std::string& locked = "[]", int refillSeconds = 120, int extraCards = 1,
                            const std::string& hits = "[]", int interstitialEvery = 0) {
  return R"({"scratch": {"cards": )" + std::to_string(cards) + R"(, "lockedCards": )" + locked + R"(, "hitCards": )" +
         hits + R"(, "hitPercent": 0, "interstitialEvery": )" + std::to_string(interstitialEvery) +
         R"(, "refillSeconds": )" + std::to_string(refillSeconds) + R"(, "extraCards": )" + std::to_string(extraCards) +
         R"(, "doubled": true,
         "bigPrizes": [{"currency": "GOLD", "amount": 50000, "weight": 1}],
         "smallPrizes": [{"currency": "GOLD", "amount": 1500, "weight": 1}]}})";
}

class ScratchSession : public GameSession {
 protected:
  // The server with `planText` over its built-in plan (and `strategyText` for its strategy
  // document, when given), and the client started up to the open scratch game; `passGuide`: the
  // new visitor's guide played through on the way.
  void Start(const std::string& planText = "", const std::string& strategyText = "", bool passGuide = true) {
    StartClient(planText, strategyText);
    if (passGuide) {
      ASSERT_EQ(Play(PASS_GUIDE), 0) << output;
    }
    ASSERT_EQ(Play("wait-for //card1//cover 20\nwait 1.5\n"), 0) << output;
    ASSERT_NE(Game(), nullptr);
  }

  // Two strokes across the front card's cover, enough to open it, and the reward view shown.
  static constexpr const char* SCRATCH_OPEN =
      "drag //card1//cover 0.05,0.8 0.95,0.8 12\n"
      "drag //card1//cover 0.95,0.45 0.05,0.45 12\n"
      "wait-for WinView 5\n"
      "wait 2\n";

  ScratchGame* Game() { return ScratchGame::Instance(); }
  Card* Front() {
    ScratchGame* game = Game();
    return game ? game->FaceOf(game->CardNamed(ScratchGame::FRONT)) : nullptr;
  }
  Scratchers* Surface() {
    Card* card = Front();
    return card ? card->scratcher : nullptr;
  }
  // Mask pixels scratched on the front card.
  int Scratched() {
    Scratchers* s = Surface();
    if (!s || !s->renderTexture) return -1;
    int count = 0;
    for (uint8_t v : s->renderTexture->Data()) count += v != 0;
    return count;
  }
};

}  // namespace glorvin::test
