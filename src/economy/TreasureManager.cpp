#include "economy/TreasureManager.h"

#include <string>
#include <utility>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "economy/TreasurePopups.h"
#include "net/DataScript.h"
#include "net/GameNetworkManager.h"
#include "sdk/Kiv.h"

namespace glorvin {

TreasureManager::TreasureManager(Runtime& runtime) : runtime_(runtime) {}

TreasureManager& TreasureManager::Instance() { return Runtime::Current().Get<TreasureManager>(); }

int64_t TreasureManager::NowMs() const { return runtime_.Get<Clock>().UtcMilliseconds(); }

void TreasureManager::Changed() { onChanged.Emit(); }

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
    deadlineMs_ = NowMs() + int64_t{countdown} * 1000;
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
  int32_t skipped = 0;
  if (countdownTimer) {
    const int32_t before = countdownTimer->RepeatCount();
    countdownTimer->CatchUp(Timer::SecondsLeft(NowMs(), deadlineMs_));
    skipped = before - countdownTimer->RepeatCount();
  }
  if (gameServerData) gameServerData->countdown -= 1 + skipped;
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

void TreasureManager::OpenBox() {
  if (opening_) return;
  opening_ = true;
  OpenTreasure([this](bool success) {
    opening_ = false;
    if (!success) {
      Kiv::ShowToast(OPEN_FAILED);
      Reload();
      return;
    }
    videoWatched = false;
    if (TreasurePopups* popups = runtime_.TryGet<TreasurePopups>()) {
      popups->OpenOpenedPopup();
    } else {
      runtime_.Get<Log>().Debug("No opened-box pop-up to show");
    }
  });
}

void TreasureManager::OnVideoWatched() {
  videoWatched = true;
  OpenBox();
}

void TreasureManager::Reload() {
  runtime_.Get<GameNetworkManager>().FetchGameInfo(
      GameNetworkManager::GAME_CODE_BOX, [this, guard = lifetime_.Guard()](bool success, int32_t, const std::string&,
                                                                           const std::optional<GameServerData>& data) {
        if (!guard.expired() && success && data) GetProgress(*data);
      });
}

void TreasureManager::OnBoxClicked() {
  if (!gameServerData) {
    Reload();
    return;
  }
  if (gameServerData->countdown != 0 || opening_) return;
  if (gameServerData->ads && gameServerData->ads->actual.video && !videoWatched) {
    if (TreasurePopups* popups = runtime_.TryGet<TreasurePopups>()) {
      popups->OpenVideoPopup();
    } else {
      runtime_.Get<Log>().Debug("No unlock-by-video pop-up to show");
    }
    return;
  }
  OpenBox();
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
