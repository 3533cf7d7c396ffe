#pragma once
// Coins, slot tokens and cash: what a play can pay, in the currency codes the strategies use.

#include <string_view>

#include "wire/AssetType.h"

namespace glorvin {

struct Amounts {
  double coins = 0;
  double tokens = 0;
  double cash = 0;

  void Add(std::string_view currency, double amount) {
    if (currency == ASSET_CODE_COIN) coins += amount;
    if (currency == ASSET_CODE_SLOT) tokens += amount;
    if (currency == ASSET_CODE_MONEY) cash += amount;
  }
  void Add(const Amounts& other, double times = 1) {
    coins += other.coins * times;
    tokens += other.tokens * times;
    cash += other.cash * times;
  }
};

}  // namespace glorvin
