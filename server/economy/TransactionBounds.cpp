/*
 * Turns the slot and wheel strategies into limits on single balance changes, then tests changes
 * against them. The constructor reads the document and keeps the largest amounts per code and
 * asset; Check() consults that table and never the document again. A code absent from the table is
 * not bounded here, whereas a listed code with an unlisted asset has a limit of 0.
 */
#include "server/economy/TransactionBounds.h"

#include <cstdlib>

#include "server/economy/Money.h"
#include "wire/GameStrategies.h"
#include "wire/NumberText.h"
#include "wire/Record.h"

namespace glorvin::server {
namespace {

// The game's strategy under its business code, read as the client reads it: the variable of the
// same key, its text without the quotes and backslashes it may be wrapped in.
template <class T>
std::optional<T> ReadStrategy(const StrategyDocument& document, std::string_view code) {
  for (const StrategyItem& item : document.Select({std::string(code)})) {
    for (const StrategyVar& variable : item.variables) {
      if (variable.var_key != code) continue;
      std::string text = variable.var_value;
      // Backslashes go first, so that escaped quotes at the ends become plain ones the trim can
      // see: \"{\"type\":2}\" becomes {"type":2}. Text made of quotes alone ends up empty.
      std::erase(text, '\\');
      const size_t first = text.find_first_not_of('"');
      const size_t last = text.find_last_not_of('"');
      text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
      Result<T> strategy = ParseRecord<T>(text);
      if (strategy) return std::move(*strategy);
      // The first variable with the key decides: if its text does not parse, no other is tried.
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Keeps the larger value, so prizes of 5 and 20 leave 20000000 in either order. A negative amount,
// or one ToMicros rejects, changes nothing.
void Raise(int64_t& limit, double amount) {
  if (std::optional<int64_t> micros = ToMicros(amount); micros && *micros > limit) limit = *micros;
}

}  // namespace

TransactionBounds::TransactionBounds(const StrategyDocument& document) {
  // Listed with no asset: nothing may move. A game whose strategy this server does not serve
  // pays nothing through it.
  limits_[ARCHIVE_UPLOAD];
  auto& slot = limits_[SLOT];
  auto& slotDouble = limits_[SLOT_DOUBLE];
  if (std::optional<SlotStrategy> strategy = ReadStrategy<SlotStrategy>(document, "slot_cash")) {
    for (const SlotMotivatedStrategy& prize : strategy->slots) {
      Raise(slot[prize.currencyCode].credit, prize.amount);
      Raise(slotDouble[prize.currencyCode].credit, prize.amount);
    }
    for (const SlotPropStrategy& config : strategy->configs) {
      if (config.type == 2) Raise(slot[TOKENS].debit, config.ticketCost);
    }
  }
  // Only credits are raised for the wheel, so its debit limits stay 0 and a debit under its codes
  // is refused.
  auto& wheel = limits_[WHEEL];
  auto& wheelDouble = limits_[WHEEL_DOUBLE];
  if (std::optional<TurntableStrategy> strategy = ReadStrategy<TurntableStrategy>(document, "turntable_cash")) {
    for (const TurntableItemStrategy& prize : strategy->configs) {
      Raise(wheel[prize.currencyCode].credit, prize.amount);
      Raise(wheelDouble[prize.currencyCode].credit, prize.amount);
    }
  }
}

std::optional<std::string> TransactionBounds::Check(std::string_view code, std::string_view asset,
                                                    std::string_view cashAsset, int64_t micros) const {
  const auto bounded = limits_.find(code);
  if (bounded == limits_.end() || micros == 0) return std::nullopt;
  // For a visitor whose cash is EUR, EUR is looked up as USD. The inner maps need a std::string
  // key, unlike limits_, whose std::less<> accepts a view.
  const std::string named(asset == cashAsset ? std::string_view(CASH) : asset);
  const auto found = bounded->second.find(named);
  const Limit limit = found == bounded->second.end() ? Limit{} : found->second;
  const bool credit = micros > 0;
  const int64_t most = credit ? limit.credit : limit.debit;
  // The bound is inclusive: with a largest prize of 5, a credit of 5000000 micros passes and
  // 5000001 is refused.
  if ((credit ? micros : -micros) <= most) return std::nullopt;
  return std::string(credit ? "a credit" : "a debit") + " of " + GeneralText(MicrosToDouble(std::abs(micros))) + " " +
         std::string(asset) + " is more than transaction " + std::string(code) + " may move (at most " +
         GeneralText(MicrosToDouble(most)) + ")";
}

}  // namespace glorvin::server
