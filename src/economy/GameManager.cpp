#include "economy/GameManager.h"

#include <string>

#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

GameManager::GameManager(Runtime& runtime) : runtime_(runtime) {}

GameManager& GameManager::Instance() { return Runtime::Current().Get<GameManager>(); }

IGame* GameManager::EnterByName(std::string_view gameType) {
  if (currentGame) {
    if (currentGame->IsRunning()) return nullptr;
    if (currentGame->GetName() == gameType) {
      currentGame->Reselect();
      return nullptr;
    }
    IGame* leaving = currentGame;
    currentGame = nullptr;
    leaving->Exit();
  }
  IGame* game = openGame ? openGame(gameType) : nullptr;
  if (!game) {
    runtime_.Get<Log>().Error("Game view " + std::string(gameType) + " could not be opened");
    return nullptr;
  }
  game->Enter();
  currentGame = game;
  return game;
}

void GameManager::Forget(const IGame* game) {
  if (currentGame == game) currentGame = nullptr;
}

}  // namespace glorvin
