#include "economy/ScratchManager.h"

#include <charconv>
#include <string>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "economy/RemoteArchiveManager.h"
#include "economy/StrategyCheck.h"
#include "economy/WeightedDraw.h"
#include "net/ConfigNetworkManager.h"
#include "platform/Settings.h"
#include "sdk/Kiv.h"
#include "wire/Record.h"

namespace glorvin {

namespace {
int32_t DayNumber(int64_t stamp) { return static_cast<int32_t>(stamp / 86400); }
}  // namespace

ScratchManager::ScratchManager(Runtime& runtime) : BaseGameStrategyManager(runtime) {}

void ScratchManager::set_index(int32_t value) {
  index_ = value < 0 ? 0 : value;
  runtime_.Get<RemoteArchiveManager>().remoteArchive.scratchArchive.index = index_;
}

void ScratchManager::Init() {
  set_index(runtime_.Get<RemoteArchiveManager>().remoteArchive.scratchArchive.index);
  LogRefused(ConfigNetworkManager::STRATEGY_SCRATCH, StrategyCheck::Refuse(strategy));
  smallHitSum_ = WeightedDraw::Sum(strategy.subs, [](const ScratchSubStrategy& sub) { return sub.sub_prob; });
  if (NeedRefresh()) {
    Refresh();
  } else {
    CreateCurrentCard();
    CreateNextCard();
  }
}

bool ScratchManager::NeedRefresh() {
  Settings& settings = runtime_.Get<Settings>();
  const int64_t now = TimeStamp();
  if (settings.HasKey(ARCHIVE_LAST_REFRESH)) {
    const std::string text = settings.GetString(ARCHIVE_LAST_REFRESH);
    int64_t stored = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stored);
    if (error == std::errc() && end == text.data() + text.size()) {
      return stored != 0 && DayNumber(stored) != DayNumber(now);
    }
    runtime_.Get<Log>().Error("Stored deck stamp is unreadable; starting it again");
  }
  settings.SetString(ARCHIVE_LAST_REFRESH, std::to_string(now));
  return false;
}

void ScratchManager::Refresh() {
  runtime_.Get<Log>().Debug("刷新卡组");
  set_index(0);
  CreateCurrentCard();
  CreateNextCard();
  runtime_.Get<Settings>().DeleteKey(ARCHIVE_LAST_REFRESH);
  const int64_t localMs = runtime_.Get<Clock>().LocalMilliseconds();
  const int64_t localSeconds = localMs >= 0 ? localMs / 1000 : (localMs - 999) / 1000;
  Kiv::EventTracker().Track(REFRESH_EVENT, "",
                            TrackExtras{{"Begin_date", std::to_string(runtime_.Get<AppConfig>().REGISTER_DAY)},
                                        {"Version_ID", strategy.motivatedConfig.version},
                                        {"Local_time", DateTime::FromSeconds(localSeconds).ToString()}});
}

void ScratchManager::StoreCard(const char* key, const std::optional<ScratchCardStrategy>& card) {
  runtime_.Get<Settings>().SetString(key, card ? ToJsonText(*card) : std::string());
}

std::optional<ScratchCardStrategy> ScratchManager::MakeCard(int32_t p) {
  const int32_t regular = RegularCount();
  if (p < 0) return std::nullopt;
  if (p < regular) return GetCard(p);
  if (p - regular < strategy.extra_num) return GetExtraCard();
  return std::nullopt;
}

ScratchCardStrategy* ScratchManager::CreateCurrentCard() {
  currentCard = MakeCard(index_);
  StoreCard(ARCHIVE_CURRENT_CARD, currentCard);
  return currentCard ? &*currentCard : nullptr;
}

ScratchCardStrategy* ScratchManager::CreateNextCard() {
  nextCard = MakeCard(index_ + 1);
  StoreCard(ARCHIVE_NEXT_CARD, nextCard);
  return nextCard ? &*nextCard : nullptr;
}

ScratchCardStrategy ScratchManager::GetCard(int32_t p, bool /*isExtra*/) {
  if (p < 0 || p >= RegularCount()) {
    runtime_.Get<Log>().Error("Scratch card " + std::to_string(p) + " is not in the deck");
    return ScratchCardStrategy{};
  }
  ScratchCardStrategy& card = strategy.cards[static_cast<size_t>(p)];
  if (runtime_.Get<Random>().Range(0, 100) < card.card_prob) card.hit = true;
  if (card.sub_amount == 0) {
    if (std::optional<ScratchSubStrategy> sub = GetSmallReward()) {
      card.sub_amount = sub->sub_amount;
      card.sub_award_type = sub->award_type;
      card.sub_currency_code = sub->currency_code;
    } else {
      card.sub_amount = 1;
      card.sub_award_type = 0;
      card.sub_currency_code = AppConfig::ASSETS_COIN;
    }
  }
  if (IsLockedPosition(p, strategy.motivatedConfig)) card.isLock = true;
  return card;
}

bool ScratchManager::IsLockedPosition(int32_t p, const MotivatedConfig& config) {
  const int32_t n = p + 1;
  const int32_t b = config.beginTimes;
  const int32_t r = config.motivatedRate;
  return n == b || (n > b && (r == 0 || (n - b) % r == 0));
}

std::optional<ScratchSubStrategy> ScratchManager::GetSmallReward() {
  const int64_t draw = runtime_.Get<Random>().Range64(0, smallHitSum_);
  int64_t sum = 0;
  for (const ScratchSubStrategy& sub : strategy.subs) {
    if (sub.sub_prob <= 0) continue;
    sum += sub.sub_prob;
    if (draw < sum) return sub;
  }
  return std::nullopt;
}

bool ScratchManager::Qualifies(const ScratchCardStrategy& card) const {
  return card.currency_code != AppConfig::ASSETS_MONEY && card.sub_currency_code != AppConfig::ASSETS_MONEY;
}

bool ScratchManager::CanQualify(const ScratchCardStrategy& card) const {
  if (card.currency_code == AppConfig::ASSETS_MONEY) return false;
  if (card.sub_amount != 0) return card.sub_currency_code != AppConfig::ASSETS_MONEY;
  // Its small prize is drawn again at the next roll: from the table, or one coin without one.
  if (smallHitSum_ <= 0) return true;
  for (const ScratchSubStrategy& sub : strategy.subs) {
    if (sub.sub_prob > 0 && sub.currency_code != AppConfig::ASSETS_MONEY) return true;
  }
  return false;
}

ScratchCardStrategy ScratchManager::GetExtraCard() {
  auto anyCanQualify = [this] {
    for (const ScratchCardStrategy& card : strategy.cards) {
      if (CanQualify(card)) return true;
    }
    return false;
  };
  const int32_t regular = RegularCount();
  Random& random = runtime_.Get<Random>();
  while (regular > 0 && anyCanQualify()) {
    ScratchCardStrategy card = GetCard(random.Range(0, regular));
    if (Qualifies(card)) {
      card.isExtra = true;
      card.isLock = true;
      return card;
    }
  }
  // No card of the deck can become a coin or token card: the extra play still pays one coin.
  ScratchCardStrategy fallback;
  fallback.currency_code = AppConfig::ASSETS_COIN;
  fallback.sub_amount = 1;
  fallback.sub_currency_code = AppConfig::ASSETS_COIN;
  fallback.isExtra = true;
  fallback.isLock = true;
  return fallback;
}

bool ScratchManager::HasFree() const { return currentCard && !currentCard->isLock; }

void ScratchManager::Unlock() {
  if (!currentCard) return;
  currentCard->isLock = false;
  StoreCard(ARCHIVE_CURRENT_CARD, currentCard);
}

void ScratchManager::GotoNext() {
  currentCard = nextCard;
  StoreCard(ARCHIVE_CURRENT_CARD, currentCard);
  CreateNextCard();
}

void ScratchManager::Play(bool add) { set_index(add ? index_ + 1 : index_ - 1); }

int32_t ScratchManager::GetLeft() const {
  const int32_t regular = RegularCount();
  if (index_ < regular) return regular - index_;
  return currentCard && !(currentCard->isExtra && currentCard->isLock) ? 1 : 0;
}

int32_t ScratchManager::GetExtraLeft() const { return strategy.extra_num + RegularCount() - index_; }

float ScratchManager::GetRewardAmount() const {
  if (!currentCard) return 0;
  switch (AssetTypeOf(currentCard->sub_currency_code)) {
    case AssetType::Coin:
    case AssetType::Money:
      return currentCard->hit ? currentCard->card_amount + currentCard->sub_amount : currentCard->sub_amount;
    case AssetType::LuckSlot: return currentCard->sub_amount;
    default: return 0;
  }
}

AssetType ScratchManager::GetSmallAwardType() const {
  return currentCard ? AssetTypeOf(currentCard->sub_currency_code) : AssetType::None;
}

AssetType ScratchManager::GetBigAwardType() const {
  return currentCard ? AssetTypeOf(currentCard->currency_code) : AssetType::None;
}

int32_t ScratchManager::GetNextRefreshTime() const { return SecondsToDayEnd(); }

int32_t ScratchManager::GetCountdown() const { return SecondsToDayEnd(); }

}  // namespace glorvin
