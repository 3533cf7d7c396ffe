#pragma once
// A claimed period's rewards as the reward view shows them: one prize per kind of money, the
// amounts of that kind added up, coins first, then slot tokens, then cash. Each is shown and
// flown to its own counter, so a claim paying 200 coins and 0.5 cash moves both counters. Cash
// comes last because its flight's landing is what raises its counter event, and the flights
// share one completion that a later flight would replace.

#include <vector>

#include "wire/AssetType.h"

namespace glorvin {

struct AssetsData;

struct LettoPrize {
  AssetType kind = AssetType::None;
  float amount = 0;
};

class LettoPrizes {
 public:
  // Rewards of a kind the reward view cannot show (none of coins, tokens, cash) are left out.
  static std::vector<LettoPrize> Of(const std::vector<AssetsData>& rewards);
};

}  // namespace glorvin
