#include "economy/TurntableManager.h"

#include <utility>

#include "base/Random.h"
#include "base/Runtime.h"
#include "economy/RemoteArchiveManager.h"
#include "economy/StrategyCheck.h"
#include "economy/WeightedDraw.h"
#include "net/ConfigNetworkManager.h"
#include "wire/AssetType.h"

namespace glorvin {

namespace {
int32_t FirstWeight(const TurntableItemStrategy& prize) { return prize.weightForFirst; }
int32_t Weight(const TurntableItemStrategy& prize) { return prize.weight; }
}  // namespace

TurntableManager::TurntableManager(Runtime& runtime, TurntableStrategy turntableStrategy)
    : BaseGameStrategyManager(runtime), strategy(std::move(turntableStrategy)) {
  Init();
}

void TurntableManager::set_index(int32_t value) {
  index_ = value;
  runtime_.Get<RemoteArchiveManager>().remoteArchive.turntableArchive.index = value;
}

void TurntableManager::Init() {
  set_index(runtime_.Get<RemoteArchiveManager>().remoteArchive.turntableArchive.index);
  LogRefused(ConfigNetworkManager::STRATEGY_TURNTABLE, StrategyCheck::Refuse(strategy));
  firstHitSum = WeightedDraw::Sum(strategy.configs, FirstWeight);
  hitSum = WeightedDraw::Sum(strategy.configs, Weight);
  progressItems_ =
      LoadOrCreateProgress(ARCHIVE_TURNTABLE_PROGRESS, ARCHIVE_TURNTABLE_PROGRESS_VERSION, strategy.motivatedConfig);
}

TurntableProgress TurntableManager::GetProgress() {
  const MotivatedConfig& config = strategy.motivatedConfig;
  const CursorReading reading = ReadCursor(progressItems_, index_, config.duration, ARCHIVE_TURNTABLE_PROGRESS);
  if (reading.cursor != index_) set_index(reading.cursor);
  TurntableProgress progress;
  progress.configs = strategy.configs;
  progress.maxTimesMotivate = config.maxTimes;
  progress.leftTimesMotivate = config.maxTimes - (reading.item ? reading.item->motiveteIndex : 0);
  progress.freeTimes = config.beginTimes;
  progress.motivatedRate = config.motivatedRate;
  progress.leftTimes = reading.playsLeft;
  progress.countdown = reading.countdown;
  return progress;
}

bool TurntableManager::HasFree() const { return strategy.motivatedConfig.beginTimes != 0; }

std::optional<TurntableItemStrategy> TurntableManager::GetHit() {
  Random& random = runtime_.Get<Random>();
  const int64_t first = random.Range64(0, firstHitSum);
  const int64_t other = random.Range64(0, hitSum);
  const TurntableItemStrategy* prize = index_ == 0 && firstHitSum != 0
                                           ? WeightedDraw::Pick(strategy.configs, FirstWeight, first)
                                           : WeightedDraw::Pick(strategy.configs, Weight, other);
  if (!prize) return std::nullopt;
  return *prize;
}

TurntableData TurntableManager::Play() {
  TurntableData data;
  const std::optional<TurntableItemStrategy> hit = GetHit();
  if (hit) {
    set_index(index_ + 1);
    AssetsData reward;
    reward.id = hit->id;
    reward.amount = hit->amount;
    reward.currencyCode = hit->currencyCode;
    reward.awardType = AssetNumber(AssetTypeOf(hit->currencyCode));
    data.rewardData = std::move(reward);
  }
  data.configData = GetProgress();
  return data;
}

}  // namespace glorvin
