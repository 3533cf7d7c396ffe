#include "net/DataScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "base/Random.h"
#include "base/Runtime.h"
#include "net/AccountEvents.h"
#include "net/NetworkManager.h"
#include "platform/Settings.h"
#include "wire/NumberText.h"

namespace glorvin {

DataScript::DataScript(Runtime& runtime) : runtime_(runtime) {
  InitRandom();
  GetRandom();
}

DataScript& DataScript::Instance() { return Runtime::Current().Get<DataScript>(); }

int32_t DataScript::WholePart(float amount) {
  if (std::isnan(amount)) return 0;
  const double t = std::trunc(static_cast<double>(amount));
  if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(t);
}

void DataScript::UpdateBalance() {
  runtime_.Get<NetworkManager>().FetchAccount(
      -1, [this](bool success, const std::string&, const std::optional<std::vector<AssetsData>>& list) {
        if (success && list) RefreshBalance(*list);
      });
}

void DataScript::RefreshBalance(const std::vector<AssetsData>& list) {
  for (const AssetsData& entry : list) RefreshBalance(entry);
}

void DataScript::RefreshBalance(const AssetsData& entry) {
  const AssetType kind = AssetTypeOf(entry.assetType);
  switch (kind) {
    case AssetType::Coin: amountCoins = entry.amount; break;
    case AssetType::LuckSlot: slotNum = WholePart(entry.amount); break;
    case AssetType::Money: amountMoney = entry.amount; break;
    default: return;
  }
  runtime_.Get<AccountEvents>().onBalanceRefreshed.Emit(kind, entry.amount);
}

void DataScript::UpdateBalance(const std::vector<AssetsData>& list) {
  for (const AssetsData& entry : list) UpdateBalance(entry);
}

void DataScript::UpdateBalance(const AssetsData& entry) {
  switch (AssetTypeOf(entry.assetType)) {
    case AssetType::Coin: amountCoins = static_cast<float>(WholePart(entry.amount)); break;
    case AssetType::Money: amountMoney = entry.amount; break;
    case AssetType::LuckSlot: slotNum = WholePart(entry.amount); break;
    default: break;
  }
}

void DataScript::UpdateBalance(const std::vector<GameServerAward>& awards) {
  for (const GameServerAward& award : awards) {
    AssetsData entry;
    entry.amount = award.amount;
    entry.currencyCode = award.currency;
    entry.assetType = award.awardType;
    UpdateBalance(entry);
  }
}

int32_t DataScript::useCardNum() { return runtime_.Get<Settings>().GetInt(USE_CARD_KEY); }

void DataScript::SetUseCardNum() {
  Settings& settings = runtime_.Get<Settings>();
  settings.SetInt(USE_CARD_KEY, settings.GetInt(USE_CARD_KEY) + 1);
}

std::string DataScript::GetCountDownTimeCard(std::string_view seconds) {
  std::optional<double> value = ParseNumber(seconds);
  int64_t total = 0;
  if (value && *value == std::trunc(*value) && *value > 0 && *value < 9.0e15) total = static_cast<int64_t>(*value);
  const int64_t inDay = total % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(inDay / 3600),
                static_cast<long long>(inDay / 60 % 60), static_cast<long long>(inDay % 60));
  return text;
}

void DataScript::InitRandom() {
  // A uniform shuffle: every number gets a fresh random key and the list is ordered by the keys.
  Random& random = runtime_.Get<Random>();
  std::vector<std::pair<uint64_t, int32_t>> keyed;
  keyed.reserve(10);
  for (int32_t n = 1; n <= 10; ++n) keyed.emplace_back(random.NextU64(), n);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  nums.clear();
  for (const auto& [key, n] : keyed) nums.push_back(n);
}

int32_t DataScript::GetRandom() {
  if (nums.empty()) InitRandom();
  RandomNum = nums.front();
  std::erase(nums, RandomNum);
  return RandomNum;
}

}  // namespace glorvin
