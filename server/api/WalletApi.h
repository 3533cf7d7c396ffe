#pragma once
// Withdrawal offers, requests and their history. A request pays for itself at once (coins at the
// offer's coin price, or cash) and waits for an operator: settled, or failed and refunded. The
// same request (kind, offer and account) from the same visitor within DUPLICATE_WINDOW_MS of an
// earlier one is refused: a second tap or a resent post must not pay twice.

#include <string_view>

#include "server/context/ServerContext.h"
#include "server/context/Visitor.h"
#include "server/protocol/Outcome.h"

namespace glorvin::server {

// billStatus of a withdrawal.
inline constexpr int32_t BILL_REVIEW = 0;
inline constexpr int32_t BILL_FAILED = 2;
inline constexpr int32_t BILL_SETTLED = 3;

inline constexpr int64_t DUPLICATE_WINDOW_MS = 60000;

class WalletApi {
 public:
  explicit WalletApi(ServerContext& context) : context_(context) {}

  // GET /api/v1/withdrawals/amountType: the offers of assetType 0 (coins) or 8 (cash).
  Outcome Offers(const Visitor& visitor, const Json& request);
  // GET /api/v1/withdrawals: the visitor's requests of one kind, newest first, and their total
  // (every request not failed).
  Outcome History(const Visitor& visitor, const Json& request);
  // POST /api/v1/withdrawals, a percent-encoded form: assetType, paymentTypeCode, paymentAccount,
  // paymentAmount.
  Outcome Withdraw(const Visitor& visitor, const Json& request);

 private:
  ServerContext& context_;
};

}  // namespace glorvin::server
