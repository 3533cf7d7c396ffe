/*
 * Builds the plan the server runs on and refuses one that breaks its rules. The built-in text is
 * parsed first, the overrides are read into the same object, and the merged result is then checked
 * as a whole. Checking stops at the first broken rule, whose message names the field, such as
 * box.rewards[2]. Nothing is corrected or clamped on the way.
 */
#include "server/economy/Plan.h"

#include "server/economy/Money.h"

#include <cmath>
#include <set>

#include "server/config/EmbeddedAssets.h"

namespace glorvin::server {
namespace {

// Tests the weight too, although it counts only where a prize is drawn. A weight of 0 is accepted
// here; CheckDrawn asks more of the list as a whole.
Result<void> CheckPrize(const PlanPrize& prize, const std::string& where, const std::string& currency) {
  if (prize.currency != "GOLD" && prize.currency != "LUCKY_SLOT" && prize.currency != "USD" &&
      prize.currency != currency) {
    return MakeError(where + ": unknown currency \"" + prize.currency + "\"");
  }
  // NaN fails every range comparison, so isfinite has to catch it.
  if (!std::isfinite(prize.amount) || prize.amount < 0) return MakeError(where + ": the amount must be 0 or more");
  // The same limit as in ToMicros, so an amount accepted here converts to micro-units.
  if (prize.amount > MAX_AMOUNT) return MakeError(where + ": the amount must be at most 1000000000");
  if (prize.weight < 0) return MakeError(where + ": the weight must be 0 or more");
  return {};
}

// A list something is drawn from: at least one entry, and weights that add up to more than 0.
Result<void> CheckDrawn(const std::vector<PlanPrize>& prizes, const std::string& where, const std::string& currency) {
  if (prizes.empty()) return MakeError(where + ": the list is empty");
  int64_t total = 0;
  for (size_t i = 0; i < prizes.size(); ++i) {
    Result<void> checked = CheckPrize(prizes[i], where + "[" + std::to_string(i) + "]", currency);
    if (!checked) return checked;
    // Summed in 64 bits, as two 32-bit weights can already pass their own range. Weights 0 and 3
    // give 3 and are accepted; 0 and 0 are refused below.
    total += prizes[i].weight;
  }
  if (total <= 0) return MakeError(where + ": the weights add up to 0");
  return {};
}

// With 8 cards, positions 1 and 8 pass while 0 and 9 are refused. An empty list passes, and a
// repeated position is not an error.
Result<void> CheckPositions(const std::vector<int32_t>& positions, int32_t cards, const std::string& where) {
  for (int32_t position : positions) {
    if (position < 1 || position > cards) {
      return MakeError(where + ": position " + std::to_string(position) + " is outside the deck");
    }
  }
  return {};
}

Result<void> CheckOffers(const std::vector<PlanOffer>& offers, bool coins, const std::string& where,
                         std::set<std::string>& ids) {
  for (size_t i = 0; i < offers.size(); ++i) {
    const PlanOffer& offer = offers[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    // insert() reports false for an id already in the set, which the caller shares between lists.
    if (offer.id.empty() || !ids.insert(offer.id).second) return MakeError(at + ": ids must be present and unique");
    if (offer.paymentType.empty()) return MakeError(at + ": no paymentType");
    // The negated comparison refuses NaN as well as 0 and below; infinity gets past it and is
    // caught by isfinite.
    if (!(offer.amount > 0) || !std::isfinite(offer.amount)) return MakeError(at + ": the amount must be above 0");
    // coinAmount is the divisor of the coin price: amount 5 and coinAmount 2 make 5 / 2 * 1000 =
    // 2500 coins. Cash offers skip the test, as their price does not use it.
    if (coins && (!(offer.coinAmount > 0) || !std::isfinite(offer.coinAmount))) {
      return MakeError(at + ": a coin offer needs a coinAmount above 0");
    }
  }
  return {};
}

}  // namespace

Result<Plan> Plan::Load(std::string_view overrides) {
  Result<Plan> plan = ParseRecord<Plan>(DefaultPlanText());
  if (!plan) return MakeError("built-in plan: " + plan.ErrorText());
  if (!overrides.empty()) {
    std::optional<Json> json = ParseJson(overrides);
    if (!json || !json->is_object()) return MakeError("plan: not a JSON object");
    Result<void> read = FromJson(*json, *plan);
    if (!read) return MakeError("plan: " + read.ErrorText());
  }
  // Has to follow the merge, because some rules span fields: overrides that only lower
  // scratch.cards to 4 are refused if a position 6 remains in hitCards from the built-in plan.
  Result<void> valid = plan->Validate();
  if (!valid) return MakeError("plan: " + valid.ErrorText());
  return plan;
}

Result<void> Plan::Validate() const {
  // Checked first, as the prize checks below accept this code as an asset name; an empty one would
  // let a prize without a currency through.
  if (currency.empty()) return MakeError("currency is empty");
  for (size_t i = 0; i < startBalances.size(); ++i) {
    Result<void> checked = CheckPrize(startBalances[i], "startBalances[" + std::to_string(i) + "]", currency);
    if (!checked) return checked;
  }
  if (Result<void> checked = CheckPrize(registration, "registration", currency); !checked) return checked;

  if (signin.days.empty()) return MakeError("signin.days: the calendar has no day");
  for (size_t i = 0; i < signin.days.size(); ++i) {
    Result<void> checked = CheckPrize(signin.days[i], "signin.days[" + std::to_string(i) + "]", currency);
    if (!checked) return checked;
  }

  // Comes before the position checks, which measure against this count.
  if (scratch.cards < 1) return MakeError("scratch.cards: a deck needs a card");
  if (auto checked = CheckPositions(scratch.lockedCards, scratch.cards, "scratch.lockedCards"); !checked) {
    return checked;
  }
  if (auto checked = CheckPositions(scratch.hitCards, scratch.cards, "scratch.hitCards"); !checked) return checked;
  if (scratch.hitPercent < 0 || scratch.hitPercent > 100) return MakeError("scratch.hitPercent: 0 to 100");
  if (scratch.interstitialEvery < 0 || scratch.refillSeconds < 0 || scratch.extraCards < 0) {
    return MakeError("scratch: interstitialEvery, refillSeconds and extraCards must be 0 or more");
  }
  if (auto checked = CheckDrawn(scratch.bigPrizes, "scratch.bigPrizes", currency); !checked) return checked;
  if (auto checked = CheckDrawn(scratch.smallPrizes, "scratch.smallPrizes", currency); !checked) return checked;

  if (box.firstCountdown < 0) return MakeError("box.firstCountdown must be 0 or more");
  // The last countdown repeats for later boxes, so there must be an entry to repeat.
  if (box.countdowns.empty()) return MakeError("box.countdowns: the list is empty");
  for (int32_t seconds : box.countdowns) {
    if (seconds < 0) return MakeError("box.countdowns: a countdown must be 0 or more");
  }
  if (box.videoEvery < 0 || box.interstitialEvery < 0) {
    return MakeError("box: videoEvery and interstitialEvery must be 0 or more");
  }
  if (box.dailyMax < 1) return MakeError("box.dailyMax: at least one box a day");
  if (auto checked = CheckDrawn(box.rewards, "box.rewards", currency); !checked) return checked;

  if (lotto.periodSeconds < 1 || lotto.drawSeconds < 1) {
    return MakeError("lotto: periodSeconds and drawSeconds must be 1 or more");
  }
  if (lotto.maxTickets < 1) return MakeError("lotto.maxTickets: at least one ticket");
  if (lotto.levels.empty()) return MakeError("lotto.levels: the list is empty");
  for (size_t i = 0; i < lotto.levels.size(); ++i) {
    const PlanLottoLevel& level = lotto.levels[i];
    const std::string at = "lotto.levels[" + std::to_string(i) + "]";
    if (level.blue < 0 || level.blue > 5) return MakeError(at + ": blue counts 0 to 5 numbers");
    // With red set, blue 0 is allowed: such a level is won by the red number alone.
    if (level.blue == 0 && !level.red) return MakeError(at + ": a level that every ticket wins");
    // A level has no weight, so a fixed 1 lets the prize check be reused for its currency and
    // amount.
    Result<void> checked = CheckPrize(PlanPrize{level.currency, level.amount, 1}, at, currency);
    if (!checked) return checked;
  }

  if (withdraw.dailyLimit < 0) return MakeError("withdraw.dailyLimit must be 0 (no limit) or more");
  // One set serves both lists, so an id used by a coin offer and again by a cash offer is refused.
  // Either list may be empty.
  std::set<std::string> ids;
  if (auto checked = CheckOffers(withdraw.coinOffers, true, "withdraw.coinOffers", ids); !checked) return checked;
  if (auto checked = CheckOffers(withdraw.cashOffers, false, "withdraw.cashOffers", ids); !checked) return checked;
  return {};
}

}  // namespace glorvin::server
