#include "economy/TreasureManager.h"

#include <string>
#include <utility>

#include "base/Runtime.h"
#include "net/DataScript.h"
#include "net/GameNetworkManager.h"

namespace glorvin {

TreasureManager::TreasureManager(Runtime& runtime) : runtime_(runtime) {}

TreasureManager& TreasureManager::Instance() { return Runtime::Current().Get<TreasureManager>(); }

void TreasureManager::Changed() {
  if (onChanged) onChanged();
}

void TreasureManager::GetProgress(std::optional<GameServerData> data) {
  if (data) gameServerData = std::move(data);
  Refresh();
}

void TreasureManager::Refresh() {
  if (!gameServerData) {
    wiggling = false;
    countdownShown = false;
    Changed();
    return;
  }
  const int32_t countdown = gameServerData->countdown;
  if (countdown != 0) {
    wiggling = false;
    countdownShown = true;
    if (countdownTimer) {
      countdownTimer->Reset(
          1, countdown, [this] { Tick(); }, true);
    } else {
      countdownTimer = Timer::Create(
          1, countdown, [this] { Tick(); }, [this] { EndCountdown(); }, true);
    }
    countdownTimer->Start();
  } else {
    wiggling = true;
    countdownShown = false;
  }
  Changed();
}

void TreasureManager::Tick() {
  if (gameServerData) --gameServerData->countdown;
  countdownText = DataScript::GetCountDownTimeCard(std::to_string(countdownTimer ? countdownTimer->RepeatCount() : 0));
  Changed();
}

void TreasureManager::EndCountdown() {
  if (gameServerData) gameServerData->countdown = 0;
  Refresh();
}

void TreasureManager::OpenTreasure(std::function<void(bool success)> completeCallback) {
  runtime_.Get<GameNetworkManager>().FetchGameReward(
      GameNetworkManager::GAME_CODE_BOX,
      [this, guard = lifetime_.Guard(), completeCallback = std::move(completeCallback)](
          bool success, int32_t, const std::string&, const std::optional<GameServerData>& data) {
        if (guard.expired()) return;
        if (success && data) {
          gameServerData = *data;
          runtime_.Get<DataScript>().UpdateBalance(data->balances);
          Refresh();
          if (completeCallback) completeCallback(true);
        } else if (completeCallback) {
          completeCallback(false);
        }
      });
}

void TreasureManager::OnBoxClicked() {
  if (!gameServerData) {
    runtime_.Get<GameNetworkManager>().FetchGameInfo(
        GameNetworkManager::GAME_CODE_BOX,
        [this, guard = lifetime_.Guard()](bool success, int32_t, const std::string&,
                                          const std::optional<GameServerData>& data) {
          if (!guard.expired() && success && data) GetProgress(*data);
        });
    return;
  }
  if (gameServerData->countdown != 0) return;
  if (gameServerData->ads && gameServerData->ads->actual.video) {
    if (openVideoPopup) openVideoPopup();
    return;
  }
  OpenTreasure([this](bool success) {
    if (success && openOpenedPopup) openOpenedPopup();
  });
}

void TreasureManager::ShowBox() {
  boxActive = true;
  Changed();
}

void TreasureManager::HideBox() {
  boxActive = false;
  Changed();
}

}  // namespace glorvin
