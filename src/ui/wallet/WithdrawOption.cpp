/*
 * Works out an offer's price in coins and whether it pays cash; amount 5 at coinAmount 2 costs 5 /
 * 2 * 1000 = 2500.
 */
#include "ui/wallet/WithdrawOption.h"

#include <cmath>

#include "wire/AssetType.h"

namespace glorvin {

std::optional<int64_t> WithdrawOption::CoinPrice(const WithdrawData& option) {
  const double rate = option.coinAmount;
  if (!std::isfinite(rate) || rate <= 0) return std::nullopt;
  const double price = static_cast<double>(option.amount) / rate * 1000.0;
  // Up to 9e15 a double still holds whole numbers exactly, and llround can't overflow.
  if (!std::isfinite(price) || price < 0 || price > 9e15) return std::nullopt;
  return std::llround(price);
}

bool WithdrawOption::IsCash(const WithdrawData& option) { return option.type == AssetNumber(AssetType::Money); }

}  // namespace glorvin
