#pragma once
// The award-type numbering shared by the servers and the strategy document: 0 coins, 1 cash,
// 2 slot tokens, 8 money; anything else is -1. The same rule as AppConfig::GetAwardType, kept
// here so the records stay free of the client's core.

#include <cstdint>
#include <string_view>

namespace glorvin {

inline int32_t AwardTypeOf(int32_t type) { return type == 0 || type == 1 || type == 2 || type == 8 ? type : -1; }

inline int32_t AwardTypeOf(std::string_view assetCode) {
  if (assetCode == "GOLD") return 0;
  if (assetCode == "LUCKY_SLOT") return 2;
  if (assetCode == "USD") return 8;
  return -1;
}

}  // namespace glorvin
