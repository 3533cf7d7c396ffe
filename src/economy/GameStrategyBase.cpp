#include "economy/GameStrategyBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/Util.h"
#include "economy/BusyEvents.h"
#include "economy/DayEvents.h"
#include "economy/GameStrategyManagers.h"
#include "economy/RemoteArchiveManager.h"
#include "economy/StrategyLoader.h"
#include "economy/TreasureManager.h"
#include "net/NetworkManager.h"
#include "platform/Settings.h"

namespace glorvin {

namespace {
int32_t ClampToInt(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

GameStrategyBase::GameStrategyBase(Runtime& runtime) : since(DateTime::FromSeconds(0)), runtime_(runtime) {}

int64_t GameStrategyBase::TimeStamp() const {
  const int64_t local = std::stoll(Util::TimeStampFromLocalMilliseconds(runtime_.Get<Clock>().LocalMilliseconds()));
  return local - since.Seconds() + runtime_.Get<AppConfig>().TIME_OFFSET;
}

std::string GameStrategyBase::GetTimeStamp() const { return std::to_string(TimeStamp()); }

bool GameStrategyBase::IsTomorrow() const {
  // The stamp's low 32 bits, as the day test has always compared them.
  const int64_t stamp = static_cast<int32_t>(static_cast<uint32_t>(TimeStamp()));
  return stamp - runtime_.Get<AppConfig>().DATA_SECONDS > 86399;
}

int32_t GameStrategyBase::SecondsToDayEnd() const {
  return ClampToInt(runtime_.Get<AppConfig>().DATA_SECONDS - TimeStamp() + 86400);
}

int32_t GameStrategyBase::CoolDownLeft(float duration, int64_t startTime) const {
  const float left = duration - static_cast<float>(TimeStamp() - startTime);
  if (std::isnan(left)) return 0;
  if (left >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (left <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(left);
}

void GameStrategyBase::UpdateRemoteArchive() {
  runtime_.Get<NetworkManager>().FetchAssetsResult(0, AppConfig::ASSETS_COIN, "00000", nullptr);
}

void GameStrategyBase::GotoTomorrow(StrategyRefreshComplete refreshComplete) {
  Runtime& runtime = runtime_;
  runtime.Get<BusyEvents>().onBusyStarted.Emit();
  runtime.Get<RemoteArchiveManager>().Refresh();
  // Still dated with the old day: the counters just reset belong to the day that ends.
  UpdateRemoteArchive();
  runtime.Get<AppConfig>().NextServerDay();
  // Nothing below may touch this manager: a new document replaces it before the answer returns.
  StrategyLoader::Load(
      runtime, DAY_BUSINESS_CODES, StrategyLoader::BizExtraJson(runtime),
      [&runtime, refreshComplete = std::move(refreshComplete)](const StrategyLoader::Outcome& outcome) {
        if (!outcome.success) {
          // The previous strategies stay, but the managers move on to the new day's
          // lists and the reset mirror, so the new day's plays are not lost.
          if (auto* managers = runtime.Find<GameStrategyManagers>()) managers->Rebuild();
        }
        if (refreshComplete) refreshComplete(outcome.success);
        runtime.Get<BusyEvents>().onBusyEnded.Emit();
        if (outcome.success && !outcome.viaSdk) runtime.Get<TreasureManager>().GetProgress(std::nullopt);
        runtime.Get<DayEvents>().onNextDay.Emit();
      });
}

std::vector<ProgressItem> GameStrategyBase::CreateProgress(const MotivatedConfig& config) {
  const int64_t b = std::max(config.beginTimes, 0);
  const int64_t r = std::max(config.motivatedRate, 0);
  const int64_t m = std::max(config.maxTimes, 0);
  const int64_t interval = config.interval;
  const int64_t n = std::min<int64_t>(b + m * (r != 0 ? r : 1), MAX_PROGRESS_ITEMS);
  std::vector<ProgressItem> list;
  list.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    ProgressItem item = ProgressItem::Make(static_cast<int32_t>(i), i == n - 1);
    if (i < b - 1) {
      item.spanToNext = static_cast<int32_t>(b - 1 - i);
    } else if (i == b - 1) {
      item.motivated = true;
      item.spanToNext = static_cast<int32_t>(i + r);
    } else if (r == 0) {
      item.motivated = true;
      item.spanToNext = static_cast<int32_t>(i + 1);
      item.motiveteIndex = static_cast<int32_t>(i - b);
      item.needLock = interval == 0 || (i - b) % interval == 0;
    } else {
      const int64_t k = i - b + 1;
      if (k % r == 0) {
        item.motivated = true;
        item.spanToNext = static_cast<int32_t>(i + r);
        item.motiveteIndex = static_cast<int32_t>(k / r);
        item.needLock = interval == 0 || (k / r != 0 && (k / r) % interval == 0);
      } else {
        item.spanToNext = static_cast<int32_t>(r - k % r);
        item.motiveteIndex = static_cast<int32_t>(k / r + 1);
      }
    }
    list.push_back(item);
  }
  return list;
}

GameStrategyBase::CursorReading GameStrategyBase::ReadCursor(std::vector<ProgressItem>& list, int32_t cursor,
                                                             float duration, std::string_view listName) const {
  CursorReading reading;
  if (list.empty()) {
    // A day without plays: nothing until the next server day.
    reading.countdown = std::max(SecondsToDayEnd(), 0);
    return reading;
  }
  const int32_t size = static_cast<int32_t>(list.size());
  reading.cursor = std::clamp(cursor, 0, size - 1);
  ProgressItem& item = list[static_cast<size_t>(reading.cursor)];
  reading.item = &item;
  if (!item.motivated) {
    reading.playsLeft = item.spanToNext;
    return reading;
  }
  if (!item.needLock) return reading;
  if (item.startTime == 0) {
    item.startTime = TimeStamp();
    SaveProgress(listName, list);
  }
  reading.countdown = std::max(item.last ? SecondsToDayEnd() : CoolDownLeft(duration, item.startTime), 0);
  return reading;
}

void GameStrategyBase::LogRefused(std::string_view businessCode, const std::vector<std::string>& refused) const {
  for (const std::string& line : refused) runtime_.Get<Log>().Error(std::string(businessCode) + ": " + line);
}

std::string GameStrategyBase::DatedKey(std::string_view name) const {
  return runtime_.Get<AppConfig>().DateText() + std::string(name);
}

bool GameStrategyBase::SaveProgress(std::string_view listName, const std::vector<ProgressItem>& list) const {
  return runtime_.Get<Settings>().SetString(DatedKey(listName), ToJsonText(list));
}

bool GameStrategyBase::LoadProgress(std::string_view listName, std::vector<ProgressItem>& out) const {
  Settings& settings = runtime_.Get<Settings>();
  const std::string key = DatedKey(listName);
  if (!settings.HasKey(key)) return false;
  Result<std::vector<ProgressItem>> parsed = ParseRecord<std::vector<ProgressItem>>(settings.GetString(key));
  if (!parsed) {
    runtime_.Get<Log>().Error("Stored progress " + key + " is unreadable: " + parsed.ErrorText());
    return false;
  }
  out = std::move(*parsed);
  return true;
}

std::vector<ProgressItem> GameStrategyBase::LoadOrCreateProgress(std::string_view listName, std::string_view versionKey,
                                                                 const MotivatedConfig& config) const {
  Settings& settings = runtime_.Get<Settings>();
  std::vector<ProgressItem> list;
  if (settings.HasKey(versionKey) && settings.GetString(versionKey) == config.version && LoadProgress(listName, list)) {
    return list;
  }
  list = CreateProgress(config);
  SaveProgress(listName, list);
  settings.SetString(versionKey, config.version);
  return list;
}

}  // namespace glorvin
