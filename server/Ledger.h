#pragma once
// Balances and the ledger. Every balance moves through Change(), which writes one ledger line and
// never lets a balance fall below zero.

#include <cstdint>
#include <optional>
#include <string_view>

#include "server/Database.h"
#include "server/ServerClock.h"

namespace glorvin::server {

class Ledger {
 public:
  Ledger(Database& db, const ServerClock& clock) : db_(db), clock_(clock) {}

  int64_t Balance(int64_t visitorId, std::string_view asset);
  // Adds `deltaMicros`; nullopt, with nothing changed, when the balance would go below zero.
  // The ledger line's id otherwise.
  std::optional<int64_t> Change(int64_t visitorId, std::string_view asset, int64_t deltaMicros, std::string_view kind,
                                std::string_view note = {});

 private:
  Database& db_;
  const ServerClock& clock_;
};

}  // namespace glorvin::server
