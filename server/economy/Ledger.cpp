/*
 * Moves one visitor's balance of one asset and keeps a written trace of it. A change reads the
 * stored balance, tests the result against both limits, then writes the new balance followed by a
 * ledger line; a refusal returns before either write. Read and writes are separate statements, so
 * the whole call belongs under the mutex that guards the database.
 */
#include "server/economy/Ledger.h"

#include "server/economy/Money.h"

namespace glorvin::server {

// Meant for a refused change: Refusal::None would also end in the insufficient-balance reply.
Outcome LedgerChange::Refused() const {
  if (refusal == Refusal::AboveMaximum) {
    return Outcome::Fail(reply_code::BALANCE_LIMIT, "the balance would pass its maximum of 1000000000");
  }
  return Outcome::Fail(reply_code::INSUFFICIENT_BALANCE, "the balance would fall below zero");
}

int64_t Ledger::Balance(int64_t visitorId, std::string_view asset) {
  Statement query = db_.Prepare("SELECT micros FROM balances WHERE visitor_id = ? AND asset = ?");
  query.Bind(visitorId).Bind(asset);
  // No row counts as zero, so an asset needs no setup before its first credit.
  return query.Next() ? query.Int(0) : 0;
}

LedgerChange Ledger::Change(int64_t visitorId, std::string_view asset, int64_t deltaMicros, std::string_view kind,
                            std::string_view note) {
  const int64_t balance = Balance(visitorId, asset);
  // Compared without forming the sum, which could pass 64 bits for a balance stored out of range.
  if (deltaMicros < 0 && balance < -deltaMicros) return {0, LedgerChange::Refusal::BelowZero};
  // With 999999999 units held, a credit of 1 unit passes and one of 2 is refused. A delta of 0
  // passes both tests and still writes a line.
  if (deltaMicros > 0 && deltaMicros > MAX_BALANCE_MICROS - balance) return {0, LedgerChange::Refusal::AboveMaximum};
  const int64_t after = balance + deltaMicros;
  db_.Prepare(
         "INSERT INTO balances(visitor_id, asset, micros) VALUES (?, ?, ?) "
         "ON CONFLICT(visitor_id, asset) DO UPDATE SET micros = excluded.micros")
      .Bind(visitorId)
      .Bind(asset)
      .Bind(after)
      .Run();
  db_.Prepare(
         "INSERT INTO ledger(visitor_id, asset, delta_micros, balance_micros, kind, note, created_ms) "
         "VALUES (?, ?, ?, ?, ?, ?, ?)")
      .Bind(visitorId)
      .Bind(asset)
      .Bind(deltaMicros)
      .Bind(after)
      .Bind(kind)
      .Bind(note)
      .Bind(clock_.NowMs())
      .Run();
  return {db_.LastInsertId(), LedgerChange::Refusal::None};
}

}  // namespace glorvin::server
