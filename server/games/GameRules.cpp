/*
 * Assembles game replies and pays prizes into balances. A game that pays makes its award, calls
 * Pay(), and passes its data to Reply() last, because the balances are fetched there and must
 * include the payment.
 */
#include "server/games/GameRules.h"

#include "server/economy/Money.h"

namespace glorvin::server {

GameServerData GameRules::NewData() const {
  GameServerData data;
  data.versionId = context_.plan.versionId;
  GameServerAds ads;
  ads.cache = context_.plan.ads;
  data.ads = ads;
  return data;
}

Outcome GameRules::Reply(GameServerData data) {
  data.balances = accounts_.AwardBalances(visitor_);
  return Outcome::Ok(data);
}

GameServerAward GameRules::Award(const PlanPrize& prize, std::string id) const {
  GameServerAward award;
  // A prize currency that resolves to no asset falls back to the visitor's cash.
  const std::string asset = accounts_.AssetOf(visitor_, prize.currency).value_or(visitor_.currency);
  award.awardType = accounts_.AssetType(visitor_, asset);
  award.currency = asset;
  award.amount = prize.amount;
  award.id = std::move(id);
  return award;
}

std::optional<Outcome> GameRules::Pay(const GameServerAward& award, std::string_view kind) {
  const int64_t micros = ToMicros(award.amount).value_or(0);
  // An award that rounds to 0 micros, such as 0.0000004, writes no ledger line and still counts as
  // paid.
  if (micros <= 0) return std::nullopt;
  const LedgerChange change = accounts_.Change(visitor_, award.currency, micros, kind, award.id);
  if (!change) return change.Refused();
  return std::nullopt;
}

}  // namespace glorvin::server
