#include "server/Ledger.h"

namespace glorvin::server {

int64_t Ledger::Balance(int64_t visitorId, std::string_view asset) {
  Statement query = db_.Prepare("SELECT micros FROM balances WHERE visitor_id = ? AND asset = ?");
  query.Bind(visitorId).Bind(asset);
  return query.Next() ? query.Int(0) : 0;
}

std::optional<int64_t> Ledger::Change(int64_t visitorId, std::string_view asset, int64_t deltaMicros,
                                      std::string_view kind, std::string_view note) {
  const int64_t balance = Balance(visitorId, asset);
  if (deltaMicros < 0 && balance < -deltaMicros) return std::nullopt;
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
  return db_.LastInsertId();
}

}  // namespace glorvin::server
