/*
 * Turns a strategy's weights into rows of chances, currency shares and notes, one row per prize in
 * the strategy's order. Slot and Box prizes go through WalkTable, which takes its chances from
 * ExactModel; the wheel's are averaged over orders in WheelTable, and Scratch works out its two
 * tables itself. Each table passes through Shares after its amounts and chances are set, because
 * shares are computed from both. Wheel and Box give two tables when a first-play weight is
 * positive, otherwise one.
 */
#include "sim/PrizeTables.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "economy/ScratchManager.h"
#include "sim/ExactModel.h"
#include "wire/NumberText.h"

namespace glorvin {

namespace {

std::string Indexed(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Each row's share of what the table pays in its currency, a row paying chance x amount.
void Shares(std::vector<PrizeRow>& rows) {
  // Totals are kept per currency, since amounts in different ones do not add up. Coins paying 0.5
  // x 10 and 0.25 x 20 get 0.5 each, while a lone tokens row beside them gets 1.
  std::map<std::string, double> totals;
  for (const PrizeRow& row : rows) totals[row.currency] += row.chance * row.amount;
  for (PrizeRow& row : rows) {
    const double total = totals[row.currency];
    // A currency that pays nothing gets a share of 0 and no division by zero.
    row.share = total > 0 ? row.chance * row.amount / total : 0;
  }
}

// The flags of the walk "first prize whose running sum of positive weights reaches the draw".
void FlagWalk(std::vector<PrizeRow>& rows, bool lastWhenNone) {
  const bool anyWeight = std::any_of(rows.begin(), rows.end(), [](const PrizeRow& row) { return row.weight > 0; });
  for (size_t j = 0; j < rows.size(); ++j) {
    PrizeRow& row = rows[j];
    if (row.weight < 0) row.note = PrizeTables::SKIPPED;
    // The walk can leave a positive weight without a draw: with weights 3 and 1 in that order, the
    // draws 0 to 3 all stop at the 3.
    if (row.weight > 0 && row.chance == 0) row.note = PrizeTables::NEVER_DRAWN;
    // This test comes last, so on the final row it replaces a note about a negative weight.
    if (!anyWeight && lastWhenNone && j + 1 == rows.size()) row.note = PrizeTables::DRAWN_WITHOUT_WEIGHTS;
  }
}

// A table of prizes drawn by one list of weights, in list order.
template <class Prize>
PrizeTable WalkTable(std::string title, const std::vector<Prize>& prizes,
                     const std::function<int64_t(const Prize&)>& weight,
                     const std::function<std::string(size_t, const Prize&)>& name) {
  std::vector<int64_t> weights;
  for (const Prize& prize : prizes) weights.push_back(weight(prize));
  const std::vector<double> chances = ExactModel::DrawChances(weights, true);
  PrizeTable table{std::move(title), false, {}};
  for (size_t j = 0; j < prizes.size(); ++j) {
    PrizeRow row;
    row.prize = name(j, prizes[j]);
    row.currency = prizes[j].currencyCode;
    row.amount = prizes[j].amount;
    row.weight = weights[j];
    // The order is fixed here, so the low and high chances equal the mean.
    row.chance = row.lowChance = row.highChance = chances[j];
    table.rows.push_back(std::move(row));
  }
  Shares(table.rows);
  FlagWalk(table.rows, true);
  return table;
}

// Counts only weights above 0, as the walk does; `weighted` is optional and receives how many
// there are.
int64_t PositiveTotal(const std::vector<int64_t>& weights, int64_t* weighted = nullptr) {
  int64_t total = 0, count = 0;
  for (int64_t w : weights) {
    if (w > 0) {
      total += w;
      ++count;
    }
  }
  if (weighted) *weighted = count;
  return total;
}

std::string DrawOver(const std::vector<int64_t>& weights) {
  return "a draw over " + std::to_string(PositiveTotal(weights));
}

// The wheel's prizes in the document's order: the gateway shuffles them for every document, so a
// prize's chance is its weight over the total on average, one draw more when it comes first among
// the weighted prizes and one draw less when it comes last.
PrizeTable WheelTable(std::string title, const std::vector<TurntableItemStrategy>& prizes, bool first) {
  std::vector<int64_t> weights;
  for (const auto& prize : prizes) weights.push_back(first ? prize.weightForFirst : prize.weight);
  int64_t weighted = 0;
  const int64_t total = PositiveTotal(weights, &weighted);
  PrizeTable table{std::move(title) + " (" + DrawOver(weights) + ")", true, {}};
  for (size_t j = 0; j < prizes.size(); ++j) {
    PrizeRow row;
    row.prize = Indexed("configs", j) + " id " + prizes[j].id;
    row.currency = prizes[j].currencyCode;
    row.amount = prizes[j].amount;
    row.weight = weights[j];
    if (row.weight > 0) {
      const double t = static_cast<double>(total);
      const double w = static_cast<double>(row.weight);
      // With weights 1 and 3 the total is 4: the 1 has a mean of 0.25 and runs from 0 when last to
      // 0.5 when first, the 3 has 0.75 and runs from 0.5 to 1.
      row.chance = w / t;
      // A single weighted prize is first and last at once, so its chance does not move.
      row.lowChance = weighted >= 2 ? (w - 1) / t : row.chance;
      row.highChance = weighted >= 2 ? (w + 1) / t : row.chance;
      // Reached when a weight of 1 loses its only draw by coming last.
      if (row.lowChance == 0) row.note = PrizeTables::NEVER_WHEN_LAST;
    }
    if (row.weight < 0) row.note = PrizeTables::SKIPPED;
    table.rows.push_back(std::move(row));
  }
  Shares(table.rows);
  return table;
}

bool AnyFirstWeight(const auto& prizes) {
  return std::any_of(prizes.begin(), prizes.end(), [](const auto& prize) { return prize.weightForFirst > 0; });
}

}  // namespace

std::vector<PrizeTable> PrizeTables::Slot(const SlotStrategy& strategy) {
  std::vector<int64_t> weights;
  for (const auto& prize : strategy.slots) weights.push_back(prize.weight);
  // A rate outside 0 to 100 is pulled to the nearer end before it is shown: 150 reads as 100.
  const int32_t rate = std::clamp(strategy.rate, 0, 100);
  PrizeTable table = WalkTable<SlotMotivatedStrategy>(
      "Prizes of a spin (" + DrawOver(weights) + "; a spin pays its prize only when it hits, " + std::to_string(rate) +
          " in 100)",
      strategy.slots, [](const SlotMotivatedStrategy& prize) { return int64_t{prize.weight}; },
      [](size_t j, const SlotMotivatedStrategy& prize) { return Indexed("slots", j) + " id " + prize.id; });
  // The spin pays the amount without its fraction.
  for (size_t j = 0; j < table.rows.size(); ++j) table.rows[j].amount = std::trunc(strategy.slots[j].amount);
  // WalkTable computed the shares from the full amounts, so they are redone: an amount of 0.9 now
  // counts as 0 and 2.9 as 2.
  Shares(table.rows);
  return {std::move(table)};
}

std::vector<PrizeTable> PrizeTables::Wheel(const TurntableStrategy& strategy) {
  std::vector<PrizeTable> tables;
  // One positive weightForFirst is enough to give the first spin a table of its own; with none,
  // one table by weight covers all spins.
  if (AnyFirstWeight(strategy.configs)) {
    tables.push_back(WheelTable("Prizes of the day's first spin, by weightForFirst", strategy.configs, true));
    tables.push_back(WheelTable("Prizes of the later spins", strategy.configs, false));
  } else {
    tables.push_back(WheelTable("Prizes of a spin", strategy.configs, false));
  }
  return tables;
}

std::vector<PrizeTable> PrizeTables::Box(const BoxStrategy& strategy) {
  auto name = [](size_t j, const BoxRewardStrategy&) { return Indexed("configs", j); };
  // Sums the same weights that the matching WalkTable call uses, so `first` must agree with the
  // weight lambda passed there.
  auto titled = [&](const char* what, bool first) {
    std::vector<int64_t> weights;
    for (const auto& prize : strategy.configs) weights.push_back(first ? prize.weightForFirst : prize.weight);
    return std::string(what) + " (" + DrawOver(weights) + ")";
  };
  std::vector<PrizeTable> tables;
  if (AnyFirstWeight(strategy.configs)) {
    tables.push_back(WalkTable<BoxRewardStrategy>(
        titled("Prizes of the day's first box, by weightForFirst", true), strategy.configs,
        [](const BoxRewardStrategy& prize) { return int64_t{prize.weightForFirst}; }, name));
    tables.push_back(WalkTable<BoxRewardStrategy>(
        titled("Prizes of the later boxes", false), strategy.configs,
        [](const BoxRewardStrategy& prize) { return int64_t{prize.weight}; }, name));
  } else {
    tables.push_back(WalkTable<BoxRewardStrategy>(
        titled("Prizes of a box", false), strategy.configs,
        [](const BoxRewardStrategy& prize) { return int64_t{prize.weight}; }, name));
  }
  return tables;
}

std::vector<PrizeTable> PrizeTables::Scratch(const ScratchStrategy& strategy) {
  std::vector<PrizeTable> tables;
  std::vector<int64_t> weights;
  for (const auto& sub : strategy.subs) weights.push_back(sub.sub_prob);
  const int64_t total = PositiveTotal(weights);
  // The small prizes' walk stops at the first running sum above the draw: each takes its weight.
  PrizeTable small{"Small prizes, drawn for a card without its own (" + DrawOver(weights) + ")", false, {}};
  for (size_t j = 0; j < strategy.subs.size(); ++j) {
    const ScratchSubStrategy& sub = strategy.subs[j];
    PrizeRow row;
    row.prize = Indexed("subs", j);
    row.currency = sub.currency_code;
    row.amount = sub.sub_amount;
    row.weight = sub.sub_prob;
    // A positive sub_prob makes the total positive too, so the division is defined; weights 1 and
    // 3 give 0.25 and 0.75.
    if (sub.sub_prob > 0) row.chance = static_cast<double>(sub.sub_prob) / static_cast<double>(total);
    row.lowChance = row.highChance = row.chance;
    if (sub.sub_prob < 0) row.note = SKIPPED;
    small.rows.push_back(std::move(row));
  }
  Shares(small.rows);
  tables.push_back(std::move(small));

  PrizeTable cards{
      "Cards in deck order: the big prize's chance to hit (card_prob in 100) and its share of the cards' "
      "big prizes",
      false,
      {}};
  for (size_t p = 0; p < strategy.cards.size(); ++p) {
    const ScratchCardStrategy& card = strategy.cards[p];
    const bool locked = ScratchManager::IsLockedPosition(static_cast<int32_t>(p), strategy.motivatedConfig);
    PrizeRow row;
    row.prize = Indexed("cards", p) + (locked ? " video" : " free");
    row.currency = card.currency_code;
    row.amount = card.card_amount;
    row.weight = card.card_prob;
    // Each card's chance stands by itself, so the column need not add up to 1; a card_prob of 25
    // gives 0.25 and one above 100 gives 1.
    row.chance = row.lowChance = row.highChance = std::clamp(card.card_prob, 0, 100) / 100.0;
    if (card.sub_amount != 0)
      row.note = "own small prize " + GeneralText(card.sub_amount) + " " + card.sub_currency_code;
    cards.rows.push_back(std::move(row));
  }
  Shares(cards.rows);
  tables.push_back(std::move(cards));
  return tables;
}

}  // namespace glorvin
