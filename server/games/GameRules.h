#pragma once
// What the four server-run games share: the reply skeleton (strategy version, advertising
// instructions, balances) and paying an award into the visitor's balances.

#include <string>

#include "server/context/Accounts.h"
#include "server/context/ServerContext.h"
#include "server/context/Visitor.h"
#include "server/economy/Plan.h"
#include "server/protocol/Outcome.h"
#include "wire/GameServerResponse.h"

namespace glorvin::server {

class GameRules {
 public:
  GameRules(ServerContext& context, const Visitor& visitor)
      : context_(context), visitor_(visitor), accounts_(context) {}

  // A reply with the plan's version and preloads and nothing shown yet.
  GameServerData NewData() const;
  // The reply as sent: the balances after everything the round paid.
  Outcome Reply(GameServerData data);

  GameServerAward Award(const PlanPrize& prize, std::string id) const;
  // Adds the award to its asset; the refusal to answer with when the balance would pass its
  // maximum, nullopt once paid.
  std::optional<Outcome> Pay(const GameServerAward& award, std::string_view kind);

  ServerContext& context() { return context_; }
  const Visitor& visitor() const { return visitor_; }
  const Plan& plan() const { return context_.plan; }
  Database& db() { return *context_.db; }
  int64_t now() const { return context_.clock.NowMs(); }
  int64_t today() const { return context_.clock.Day(now()); }

 private:
  ServerContext& context_;
  const Visitor& visitor_;
  Accounts accounts_;
};

}  // namespace glorvin::server
