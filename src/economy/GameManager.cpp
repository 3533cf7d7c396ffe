#include "economy/GameManager.h"

#include <string>

#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

GameManager::GameManager(Runtime& runtime) : runtime_(runtime) {}

GameManager& GameManager::Instance() { return Runtime::Current().Get<GameManager>(); }

IGame* GameManager::EnterByName(std::string_view gameType) {
  IGame* open = currentGame.Get();
  if (open) {
    if (open->IsRunning()) return nullptr;
    if (open->GetName() == gameType) {
      open->Reselect();
      return nullptr;
    }
  }
  IGame* game = openGame ? openGame(gameType) : nullptr;
  if (!game) {
    runtime_.Get<Log>().Error("Game view " + std::string(gameType) + " could not be opened");
    return nullptr;
  }
  if (open) {
    currentGame.Reset();
    open->Exit();
  }
  game->Enter();
  currentGame = Ref<IGame>(game, game->GameGuard());
  onEntered.Emit(*game);
  return game;
}

}  // namespace glorvin
