#pragma once
// The kinds of money, numbered as the servers, the strategy document and the records number
// them. Records keep the numbers (and the asset codes); code that tells the kinds apart reads
// them through AssetTypeOf, the one place that maps a number or a code to its kind.

#include <cstdint>
#include <string_view>

namespace glorvin {

enum class AssetType : int32_t { None = -1, Coin = 0, Cash = 1, LuckSlot = 2, Money = 8 };

inline constexpr const char* ASSET_CODE_COIN = "GOLD";
inline constexpr const char* ASSET_CODE_MONEY = "USD";
inline constexpr const char* ASSET_CODE_SLOT = "LUCKY_SLOT";

// 0, 1, 2 and 8 name their kind; any other number is None.
constexpr AssetType AssetTypeOf(int32_t number) {
  for (AssetType kind : {AssetType::Coin, AssetType::Cash, AssetType::LuckSlot, AssetType::Money}) {
    if (number == static_cast<int32_t>(kind)) return kind;
  }
  return AssetType::None;
}

// "GOLD" coins, "LUCKY_SLOT" slot tokens, "USD" money; anything else is None (exact, case-sensitive).
constexpr AssetType AssetTypeOf(std::string_view code) {
  if (code == ASSET_CODE_COIN) return AssetType::Coin;
  if (code == ASSET_CODE_SLOT) return AssetType::LuckSlot;
  if (code == ASSET_CODE_MONEY) return AssetType::Money;
  return AssetType::None;
}

// The same where the visitor's cash goes by its own currency code (`moneyCode`, "EUR" say): that
// code names money too.
constexpr AssetType AssetTypeOf(std::string_view code, std::string_view moneyCode) {
  if (!moneyCode.empty() && code == moneyCode) return AssetType::Money;
  return AssetTypeOf(code);
}

constexpr int32_t AssetNumber(AssetType kind) { return static_cast<int32_t>(kind); }

}  // namespace glorvin
