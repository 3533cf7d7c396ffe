#pragma once
// The operator's commands on a server database, run by `glorvin-server admin` from another
// process or by an embedding test on the live server:
//
//   suspend VISITOR | unsuspend VISITOR   every reply to a suspended visitor carries code 9
//   settle WITHDRAWAL | fail WITHDRAWAL   end a request under review (a failed one is refunded)
//   grant VISITOR ASSET AMOUNT            credit a visitor (a ledger line of kind "grant")
//   show VISITOR                          balances, ledger and withdrawals
//   list                                  every visitor with its balances
//
// VISITOR is the uid the client shows; WITHDRAWAL the id of the history. Payment accounts and
// device ids are never printed.

#include <string>
#include <vector>

#include "base/Result.h"
#include "server/config/ServerClock.h"
#include "server/store/Database.h"

namespace glorvin::server {

class AdminCommands {
 public:
  AdminCommands(Database& db, const ServerClock& clock) : db_(db), clock_(clock) {}

  // The command's report, or why it was refused. Each command is one transaction.
  Result<std::string> Run(const std::vector<std::string>& args);
  static const char* Usage();

 private:
  Result<std::string> Suspend(const std::string& uid, bool suspended);
  Result<std::string> EndWithdrawal(const std::string& id, bool settled);
  Result<std::string> Grant(const std::string& uid, const std::string& asset, const std::string& amount);
  Result<std::string> Show(const std::string& uid);
  Result<std::string> List();
  std::string Balances(int64_t visitorId);

  Database& db_;
  const ServerClock& clock_;
};

}  // namespace glorvin::server
