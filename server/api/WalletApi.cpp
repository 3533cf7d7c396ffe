#include "server/api/WalletApi.h"

#include <cmath>

#include "server/context/Accounts.h"
#include "server/economy/Money.h"
#include "server/protocol/FormText.h"
#include "server/protocol/RequestShapes.h"
#include "wire/WithdrawRecords.h"

namespace glorvin::server {
namespace {

constexpr int32_t KIND_COIN = 0;
constexpr int32_t KIND_CASH = 8;
constexpr size_t MAX_ACCOUNT = 254;

Result<WithdrawRequestModel> ReadWithdrawRequest(const Json& form) {
  WithdrawRequestModel request;
  request.assetType = -1;
  if (Result<void> read = FromJson(form, request); !read) return Error{read.ErrorText()};
  if (request.assetType != KIND_COIN && request.assetType != KIND_CASH) {
    return MakeError("assetType must be 0 (coins) or 8 (cash)");
  }
  return request;
}

// The coins a gift card costs: its dollar value at `coinAmount` dollars per 1000 coins.
int64_t CoinPriceMicros(double amount, double coinAmount) {
  return std::llround(amount / coinAmount * 1000.0) * MICROS_PER_UNIT;
}

}  // namespace

Outcome WalletApi::Offers(const Visitor& visitor, const Json& query) {
  Result<WithdrawRequestModel> request = ReadWithdrawRequest(query);
  if (!request) return Outcome::Fail(reply_code::BAD_REQUEST, "withdrawal offers: " + request.ErrorText());
  const PlanWithdraw& plan = context_.plan.withdraw;
  const bool coins = request->assetType == KIND_COIN;
  std::vector<WithdrawData> offers;
  for (const PlanOffer& offer : coins ? plan.coinOffers : plan.cashOffers) {
    WithdrawData data;
    data.amount = offer.amount;
    data.paymentType = offer.paymentType;
    data.assetType = visitor.currency;
    data.symbol = plan.symbol;
    data.type = request->assetType;
    data.coinAmount = coins ? offer.coinAmount : 0;
    data.id = offer.id;
    data.fundType = coins ? 0 : 1;
    offers.push_back(std::move(data));
  }
  return Outcome::Ok(offers);
}

Outcome WalletApi::History(const Visitor& visitor, const Json& query) {
  Result<WithdrawRequestModel> request = ReadWithdrawRequest(query);
  if (!request) return Outcome::Fail(reply_code::BAD_REQUEST, "withdrawal history: " + request.ErrorText());
  Statement rows = context_.db->Prepare(
      "SELECT id, payment_type, amount, coin_amount, bill_status, created_ms FROM withdrawals "
      "WHERE visitor_id = ? AND kind = ? ORDER BY id DESC");
  rows.Bind(visitor.id).Bind(request->assetType);
  WithdrawHistoryData data;
  double total = 0;
  while (rows.Next()) {
    WithdrawData entry;
    entry.id = std::to_string(rows.Int(0));
    entry.paymentType = rows.Text(1);
    entry.amount = static_cast<float>(rows.Real(2));
    entry.coinAmount = static_cast<float>(rows.Real(3));
    entry.billStatus = static_cast<int32_t>(rows.Int(4));
    // Milliseconds: the client reads the first ten digits as seconds.
    entry.createTime = std::to_string(rows.Int(5));
    entry.assetType = visitor.currency;
    entry.symbol = context_.plan.withdraw.symbol;
    entry.type = request->assetType;
    entry.fundType = request->assetType == KIND_CASH ? 1 : 0;
    if (entry.billStatus != BILL_FAILED) total += rows.Real(2);
    data.list.push_back(std::move(entry));
  }
  data.withdrawTotal = static_cast<float>(total);
  return Outcome::Ok(data);
}

Outcome WalletApi::Withdraw(const Visitor& visitor, const Json& form) {
  Result<WithdrawRequestModel> request = ReadWithdrawRequest(form);
  if (!request) return Outcome::Fail(reply_code::BAD_REQUEST, "withdrawal: " + request.ErrorText());
  const PlanWithdraw& plan = context_.plan.withdraw;
  const bool coins = request->assetType == KIND_COIN;
  const std::string paymentType = request->paymentTypeCode.value_or("");
  const PlanOffer* offer = nullptr;
  for (const PlanOffer& candidate : coins ? plan.coinOffers : plan.cashOffers) {
    // The amount travels as a float text: a cent of slack tells 10 from 10.01.
    if (candidate.paymentType == paymentType && std::fabs(candidate.amount - request->paymentAmount) < 0.005) {
      offer = &candidate;
      break;
    }
  }
  if (!offer) return Outcome::Fail(reply_code::UNKNOWN_OFFER, "no such offer");
  const std::string account = request->paymentAccount.value_or("");
  if (account.empty() || account.size() > MAX_ACCOUNT || account.find('@') == std::string::npos) {
    return Outcome::Fail(reply_code::BAD_ACCOUNT, "the payment account must be an e-mail address");
  }

  const int64_t now = context_.clock.NowMs();
  const int64_t day = context_.clock.Day(now);
  Database& db = *context_.db;
  {
    Statement same = db.Prepare(
        "SELECT COUNT(*) FROM withdrawals WHERE visitor_id = ? AND kind = ? AND payment_type = ? AND "
        "payment_account = ? AND ABS(amount - ?) < 0.005 AND created_ms > ?");
    same.Bind(visitor.id)
        .Bind(request->assetType)
        .Bind(offer->paymentType)
        .Bind(account)
        .Bind(static_cast<double>(offer->amount))
        .Bind(now - DUPLICATE_WINDOW_MS);
    if (same.Next() && same.Int(0) > 0) {
      // The message is the code, as with the daily limit: the client's text for it is its own.
      return Outcome::Fail(reply_code::DUPLICATE_WITHDRAWAL, "2103");
    }
  }
  if (plan.dailyLimit > 0) {
    Statement count = db.Prepare("SELECT COUNT(*) FROM withdrawals WHERE visitor_id = ? AND day = ?");
    count.Bind(visitor.id).Bind(day);
    if (count.Next() && count.Int(0) >= plan.dailyLimit) {
      // The client knows the limit by this message.
      return Outcome::Fail(reply_code::WITHDRAW_DAILY_LIMIT, "20008");
    }
  }

  Accounts accounts(context_);
  const std::string costAsset = coins ? ASSET_COIN : visitor.currency;
  const int64_t cost = coins ? CoinPriceMicros(offer->amount, offer->coinAmount) : ToMicros(offer->amount).value_or(0);
  if (!accounts.Change(visitor, costAsset, -cost, "withdraw", offer->id)) {
    return Outcome::Fail(reply_code::INSUFFICIENT_BALANCE, "the balance does not cover the offer");
  }
  db.Prepare(
        "INSERT INTO withdrawals(visitor_id, kind, payment_type, payment_account, amount, coin_amount, cost_asset, "
        "cost_micros, bill_status, day, created_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(visitor.id)
      .Bind(request->assetType)
      .Bind(offer->paymentType)
      .Bind(account)
      .Bind(static_cast<double>(offer->amount))
      .Bind(static_cast<double>(coins ? offer->coinAmount : 0.0f))
      .Bind(costAsset)
      .Bind(cost)
      .Bind(BILL_REVIEW)
      .Bind(day)
      .Bind(now)
      .Run();

  WithdrawResultData data;
  data.amount = offer->amount;
  data.paymentTypeCode = offer->paymentType;
  data.assetType = visitor.currency;
  data.billStatus = BILL_REVIEW;
  data.createTime = std::to_string(now);
  data.symbol = plan.symbol;
  data.paymentAccount = account;
  data.paymentName = offer->paymentType;
  context_.Log("withdrawal " + std::to_string(db.LastInsertId()) + " by visitor " + visitor.uid);
  return Outcome::Ok(data);
}

}  // namespace glorvin::server
