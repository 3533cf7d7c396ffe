#pragma once
// Balances and the ledger. Every balance moves through Change(), which writes one ledger line and
// keeps every balance between zero and MAX_BALANCE_MICROS.

#include <cstdint>
#include <optional>
#include <string_view>

#include "server/config/ServerClock.h"
#include "server/protocol/Outcome.h"
#include "server/store/Database.h"

namespace glorvin::server {

// What became of a change: its ledger line, or why nothing changed.
struct LedgerChange {
  enum class Refusal { None, BelowZero, AboveMaximum };
  int64_t line = 0;
  Refusal refusal = Refusal::None;

  explicit operator bool() const { return refusal == Refusal::None; }
  // The reply that refuses the request whose change this was.
  Outcome Refused() const;
};

class Ledger {
 public:
  Ledger(Database& db, const ServerClock& clock) : db_(db), clock_(clock) {}

  int64_t Balance(int64_t visitorId, std::string_view asset);
  // Adds `deltaMicros`, or changes nothing when the balance would go below zero or past the
  // maximum.
  LedgerChange Change(int64_t visitorId, std::string_view asset, int64_t deltaMicros, std::string_view kind,
                      std::string_view note = {});

 private:
  Database& db_;
  const ServerClock& clock_;
};

}  // namespace glorvin::server
