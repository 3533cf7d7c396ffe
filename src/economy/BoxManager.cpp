#include "economy/BoxManager.h"

#include <utility>

#include "base/Random.h"
#include "base/Runtime.h"
#include "economy/RemoteArchiveManager.h"
#include "economy/StrategyCheck.h"
#include "economy/WeightedDraw.h"
#include "net/ConfigNetworkManager.h"

namespace glorvin {

namespace {
int32_t FirstWeight(const BoxRewardStrategy& prize) { return prize.weightForFirst; }
int32_t Weight(const BoxRewardStrategy& prize) { return prize.weight; }
}  // namespace

BoxManager::BoxManager(Runtime& runtime, BoxStrategy boxStrategy)
    : BaseGameStrategyManager(runtime), strategy(std::move(boxStrategy)) {
  Init();
}

void BoxManager::set_index(int32_t value) {
  index_ = value;
  runtime_.Get<RemoteArchiveManager>().remoteArchive.boxArchive.index = value;
}

void BoxManager::Init() {
  set_index(runtime_.Get<RemoteArchiveManager>().remoteArchive.boxArchive.index);
  LogRefused(ConfigNetworkManager::STRATEGY_BOX, StrategyCheck::Refuse(strategy));
  firstHitSum = WeightedDraw::Sum(strategy.configs, FirstWeight);
  hitSum = WeightedDraw::Sum(strategy.configs, Weight);
  progressItems_ = LoadOrCreateProgress(ARCHIVE_BOX_PROGRESS, ARCHIVE_BOX_PROGRESS_VERSION, strategy.motivatedConfig);
}

BoxProgressModel BoxManager::GetProgress() {
  const CursorReading reading =
      ReadCursor(progressItems_, index_, strategy.motivatedConfig.duration, ARCHIVE_BOX_PROGRESS);
  if (reading.cursor != index_) set_index(reading.cursor);
  BoxProgressModel progress;
  progress.countdown = reading.countdown;
  progress.boxes = reading.playsLeft;
  return progress;
}

std::optional<BoxRewardModel> BoxManager::Play() {
  if (strategy.configs.empty()) return std::nullopt;
  set_index(index_ + 1);
  Random& random = runtime_.Get<Random>();
  const int64_t other = random.Range64(0, hitSum);
  const int64_t first = random.Range64(0, firstHitSum);
  const BoxRewardStrategy* prize = index_ == 1 && firstHitSum != 0
                                       ? WeightedDraw::Pick(strategy.configs, FirstWeight, first)
                                       : WeightedDraw::Pick(strategy.configs, Weight, other);
  if (!prize) prize = &strategy.configs.back();
  BoxRewardModel reward;
  reward.amount = prize->amount;
  reward.awardType = prize->awardType;
  reward.currencyCode = prize->currencyCode;
  return reward;
}

}  // namespace glorvin
