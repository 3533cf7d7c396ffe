#pragma once
// What the wallet reads from a withdrawal offer: the coin price of a gift card, whole coins as the
// server charges them (amount / coinAmount x 1000, rounded), so that a balance of exactly the
// price is enough; none when the offer's coinAmount is not a positive number.

#include <cstdint>
#include <optional>

#include "wire/WithdrawRecords.h"

namespace glorvin {

struct WithdrawOption {
  static std::optional<int64_t> CoinPrice(const WithdrawData& option);
  static bool IsCash(const WithdrawData& option);
};

}  // namespace glorvin
