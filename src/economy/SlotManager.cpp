#include "economy/SlotManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Random.h"
#include "base/Runtime.h"
#include "economy/RemoteArchiveManager.h"
#include "economy/StrategyCheck.h"
#include "economy/WeightedDraw.h"
#include "net/ConfigNetworkManager.h"
#include "net/DataScript.h"
#include "platform/Settings.h"

namespace glorvin {

namespace {
int32_t ParseId(const std::string& text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

int32_t Weight(const SlotMotivatedStrategy& prize) { return prize.weight; }

int32_t Truncated(float amount) {
  if (std::isnan(amount)) return 0;
  if (amount >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
  if (amount <= -2147483520.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(amount);
}
}  // namespace

SlotManager::SlotManager(Runtime& runtime, SlotStrategy slotStrategy)
    : BaseGameStrategyManager(runtime), strategy(std::move(slotStrategy)) {
  for (const SlotPropStrategy& config : strategy.configs) {
    if (config.type == TOKEN_CONFIG_TYPE) propStrategy = config;
  }
  Init();
}

void SlotManager::set_index(int32_t value) {
  index_ = value;
  runtime_.Get<Settings>().SetInt(DatedKey(ARCHIVE_SLOT_INDEX), value);
}

void SlotManager::set_videoIndex(int32_t value) {
  videoIndex_ = value;
  runtime_.Get<RemoteArchiveManager>().remoteArchive.slotArchive.index = value;
}

void SlotManager::Init() {
  set_index(runtime_.Get<Settings>().GetInt(DatedKey(ARCHIVE_SLOT_INDEX)));
  set_videoIndex(runtime_.Get<RemoteArchiveManager>().remoteArchive.slotArchive.index);
  LogRefused(ConfigNetworkManager::STRATEGY_SLOT, StrategyCheck::Refuse(strategy));
  hitSum = WeightedDraw::Sum(strategy.slots, Weight);
  progressItems =
      LoadOrCreateProgress(ARCHIVE_SLOT_VIDEO_PROGRESS, ARCHIVE_SLOT_VIDEO_PROGRESS_VERSION, strategy.motivatedConfig);
  propProgressItems.clear();
  if (!LoadProgress(ARCHIVE_SLOT_PROGRESS, propProgressItems) && propStrategy) {
    propProgressItems = CreatePropProgress();
    SaveTokenList();
  }
}

void SlotManager::CreateNew() {
  progressItems = CreateProgress(strategy.motivatedConfig);
  SaveProgress(ARCHIVE_SLOT_VIDEO_PROGRESS, progressItems);
  runtime_.Get<Settings>().SetString(ARCHIVE_SLOT_VIDEO_PROGRESS_VERSION, strategy.motivatedConfig.version);
}

std::vector<ProgressItem> SlotManager::CreatePropProgress() const {
  const int32_t m = propStrategy ? std::clamp(propStrategy->maxTimes, 0, MAX_PROGRESS_ITEMS - 1) : 0;
  std::vector<ProgressItem> list;
  list.reserve(static_cast<size_t>(m) + 1);
  for (int32_t i = 0; i <= m; ++i) {
    ProgressItem item = ProgressItem::Make(i, i == m);
    item.spanToNext = m - i;
    item.motivated = i == m;
    list.push_back(item);
  }
  return list;
}

void SlotManager::SaveTokenList() { SaveProgress(ARCHIVE_SLOT_PROGRESS, propProgressItems); }

SlotInfo SlotManager::TokenButton() {
  SlotInfo info;
  info.type = SlotInfo::TYPE_TOKEN;
  if (!propStrategy || propProgressItems.empty()) {
    // No token spins in this strategy: the button stays closed for the rest of the day.
    info.countdown = std::max(SecondsToDayEnd(), 0);
    return info;
  }
  info.ticketCost = propStrategy->ticketCost;
  info.currencyCode = propStrategy->currencyCode;
  const int32_t size = static_cast<int32_t>(propProgressItems.size());
  if (index_ >= size) set_index(size - 1);
  if (index_ < 0) set_index(0);
  ProgressItem& item = propProgressItems[static_cast<size_t>(index_)];
  info.leftTimes = item.spanToNext;
  if (item.motivated) {
    if (item.startTime == 0) {
      item.startTime = TimeStamp();
      SaveTokenList();
    }
    const int32_t left = CoolDownLeft(propStrategy->duration, item.startTime);
    info.countdown = std::max(left, 0);
    if (left <= 0) {
      item.startTime = 0;
      set_index(0);
      info.leftTimes = propProgressItems.front().spanToNext;
      info.countdown = 0;
      SaveTokenList();
    }
  }
  return info;
}

SlotPrograss SlotManager::GetPrograss() {
  SlotPrograss prograss;
  const SlotInfo token = TokenButton();

  SlotInfo video;
  video.type = SlotInfo::TYPE_VIDEO;
  const CursorReading reading =
      ReadCursor(progressItems, videoIndex_, strategy.motivatedConfig.duration, ARCHIVE_SLOT_VIDEO_PROGRESS);
  if (reading.cursor != videoIndex_) set_videoIndex(reading.cursor);
  video.leftTimes = reading.playsLeft;
  video.countdown = reading.countdown;

  prograss.freeFlag = strategy.motivatedConfig.beginTimes - videoIndex_ - 1 > 0 ? 1 : 0;
  prograss.list = {token, video};
  return prograss;
}

SlotModel SlotManager::Play(int32_t type) {
  // A strategy without prizes cannot pay a spin: it is not counted.
  if (!strategy.slots.empty()) {
    if (type == SlotInfo::TYPE_TOKEN && propStrategy) set_index(index_ + 1);
    if (type == SlotInfo::TYPE_VIDEO) set_videoIndex(videoIndex_ + 1);
  }
  SlotModel model;
  model.reward = GetHit();
  model.prograss = GetPrograss();
  model.prograss.lasted = model.reward;
  return model;
}

SlotReward SlotManager::GetHit() {
  SlotReward reward;
  if (strategy.slots.empty()) {
    reward.awardType = -1;
    return reward;
  }
  Random& random = runtime_.Get<Random>();
  const int64_t draw = random.Range64(0, hitSum);
  const SlotMotivatedStrategy* prize = WeightedDraw::Pick(strategy.slots, Weight, draw);
  if (!prize) prize = &strategy.slots.back();
  reward.hit = random.Range(0, 100) < strategy.rate ? 1 : 0;
  reward.id = ParseId(prize->id);
  reward.amount = Truncated(prize->amount);
  reward.currencyCode = prize->currencyCode;
  reward.awardType = prize->awardType;
  return reward;
}

bool SlotManager::HasFree() {
  const SlotPrograss prograss = GetPrograss();
  if (prograss.freeFlag > 0) return true;
  const SlotInfo* video = prograss.Find(SlotInfo::TYPE_VIDEO);
  const SlotInfo* token = prograss.Find(SlotInfo::TYPE_TOKEN);
  if (video && video->leftTimes > 0) return true;
  return token && token->countdown == 0 && runtime_.Get<DataScript>().slotNum >= token->ticketCost;
}

}  // namespace glorvin
