#pragma once
// The account server's login, balances, balance changes and clock.

#include <optional>
#include <string_view>

#include "server/context/ServerContext.h"
#include "server/context/Visitor.h"
#include "server/protocol/Outcome.h"

namespace glorvin::server {

class AccountApi {
 public:
  explicit AccountApi(ServerContext& context) : context_(context) {}

  // POST /api/v1/login/visitor_qz: the device description. The visitor is found again by its
  // device ids, or created.
  Outcome Login(const Json& request);
  // GET /api/v1/account: "currencies=<asset or nothing>&random=...&".
  Outcome Account(const Visitor& visitor, const Json& request);
  // POST /api/v1/account/dbalance: a signed (`secret`), single-use (`rd`) change of one asset,
  // which also stores the progress archive it carries.
  Outcome BalanceChange(const Visitor& visitor, const Json& request);
  // POST /api/v1/now: the server's wall-clock date and time.
  Outcome Now(const Visitor& visitor);

 private:
  ServerContext& context_;
};

}  // namespace glorvin::server
