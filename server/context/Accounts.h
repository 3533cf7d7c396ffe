#pragma once
// Visitors, their session tokens, the `rd` nonces already used, the progress archive, and their
// balances (through the Ledger). Callers hold the database mutex inside a transaction.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/context/ServerContext.h"
#include "server/context/Visitor.h"
#include "server/economy/Ledger.h"
#include "wire/AccountRecords.h"
#include "wire/AssetType.h"
#include "wire/GameServerResponse.h"
#include "wire/LoginRequestModel.h"

namespace glorvin::server {

inline constexpr const char* ASSET_COIN = ASSET_CODE_COIN;
inline constexpr const char* ASSET_SLOT = ASSET_CODE_SLOT;

class Accounts {
 public:
  explicit Accounts(ServerContext& context) : context_(context), db_(*context.db) {}

  std::optional<Visitor> FindByToken(std::string_view token);
  // By the advertising id first, then by the Android id; empty ids match nothing.
  std::optional<Visitor> FindByDevice(std::string_view gaid, std::string_view aid);
  // A new visitor with the plan's starting balances.
  Visitor Create(const LoginRequestModel& device);
  void UpdateDevice(const Visitor& visitor, const LoginRequestModel& device);
  // A fresh session token; the visitor's earlier ones stop working.
  std::string IssueToken(const Visitor& visitor);
  void SetExtensions(const Visitor& visitor, std::string_view extensions);
  void MarkRegistrationTaken(const Visitor& visitor);
  // False when the visitor has used this `rd` before; it is recorded otherwise.
  bool UseNonce(const Visitor& visitor, std::string_view rd);

  // The visitor's three assets in wire order: coins, slot tokens, cash.
  std::vector<std::string> AssetCodes(const Visitor& visitor) const;
  // The asset an award currency pays into ("USD" is the visitor's cash), or nullopt.
  std::optional<std::string> AssetOf(const Visitor& visitor, std::string_view currency) const;
  // The AssetType number of one of the visitor's assets: its own currency is the money kind.
  int32_t AssetType(const Visitor& visitor, std::string_view asset) const;

  int64_t Balance(const Visitor& visitor, std::string_view asset);
  // Adds `deltaMicros` to the asset (Ledger::Change).
  LedgerChange Change(const Visitor& visitor, std::string_view asset, int64_t deltaMicros, std::string_view kind,
                      std::string_view note = {});

  AssetsData AssetRecord(const Visitor& visitor, std::string_view asset);
  std::vector<GameServerAward> AwardBalances(const Visitor& visitor);

 private:
  std::optional<Visitor> FindWhere(std::string_view sql, std::string_view value);

  ServerContext& context_;
  Database& db_;
};

}  // namespace glorvin::server
