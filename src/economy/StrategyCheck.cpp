#include "economy/StrategyCheck.h"

#include <optional>
#include <utility>

#include "wire/AssetType.h"
#include "wire/NumberText.h"

namespace glorvin {

namespace {

// What is wrong with one amount or currency member, or nothing.
std::optional<std::string> BadAmount(const char* member, float amount) {
  if (amount >= 0) return std::nullopt;
  return std::string(member) + " " + GeneralText(amount) + " is negative";
}

std::optional<std::string> BadCurrency(const char* member, const std::string& code) {
  if (StrategyCheck::KnownCurrency(code)) return std::nullopt;
  return std::string(member) + " \"" + code + "\" is none of " + ASSET_CODE_COIN + ", " + ASSET_CODE_SLOT + ", " +
         ASSET_CODE_MONEY;
}

std::optional<std::string> First(std::optional<std::string> a, std::optional<std::string> b) {
  return a ? std::move(a) : std::move(b);
}

// Keeps the entries `problem` says nothing about; one line for each entry taken out.
template <class T, class Name, class Problem>
void RefuseEntries(std::vector<T>& entries, Name name, Problem problem, std::vector<std::string>& lines) {
  std::vector<T> kept;
  kept.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (std::optional<std::string> why = problem(entries[i])) {
      lines.push_back(name(i, entries[i]) + " is refused: " + *why);
    } else {
      kept.push_back(std::move(entries[i]));
    }
  }
  entries = std::move(kept);
}

template <class Prize>
std::optional<std::string> PrizeProblem(const Prize& prize) {
  return First(BadAmount("amount", prize.amount), BadCurrency("currencyCode", prize.currencyCode));
}

std::string Indexed(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

}  // namespace

bool StrategyCheck::KnownCurrency(std::string_view code) { return AssetTypeOf(code) != AssetType::None; }

std::vector<std::string> StrategyCheck::Refuse(SlotStrategy& strategy) {
  std::vector<std::string> lines;
  RefuseEntries(
      strategy.slots,
      [](size_t i, const SlotMotivatedStrategy& prize) {
        return "prize " + Indexed("slots", i) + " (id \"" + prize.id + "\")";
      },
      PrizeProblem<SlotMotivatedStrategy>, lines);
  return lines;
}

std::vector<std::string> StrategyCheck::Refuse(TurntableStrategy& strategy) {
  std::vector<std::string> lines;
  RefuseEntries(
      strategy.configs, [](size_t, const TurntableItemStrategy& prize) { return "prize id \"" + prize.id + "\""; },
      PrizeProblem<TurntableItemStrategy>, lines);
  return lines;
}

std::vector<std::string> StrategyCheck::Refuse(BoxStrategy& strategy) {
  std::vector<std::string> lines;
  RefuseEntries(
      strategy.configs, [](size_t i, const BoxRewardStrategy&) { return "prize " + Indexed("configs", i); },
      PrizeProblem<BoxRewardStrategy>, lines);
  return lines;
}

std::vector<std::string> StrategyCheck::Refuse(ScratchStrategy& strategy) {
  std::vector<std::string> lines;
  if (strategy.extra_num < 0 || strategy.extra_num > MAX_EXTRA_CARDS) {
    lines.push_back("extra_num " + std::to_string(strategy.extra_num) + " is refused: a day has 0 to " +
                    std::to_string(MAX_EXTRA_CARDS) + " extra cards; the deck gets none");
    strategy.extra_num = 0;
  }
  RefuseEntries(
      strategy.cards, [](size_t i, const ScratchCardStrategy&) { return "card " + Indexed("cards", i); },
      [](const ScratchCardStrategy& card) {
        std::optional<std::string> why =
            First(BadAmount("card_amount", card.card_amount), BadCurrency("currency_code", card.currency_code));
        if (!why) why = BadAmount("sub_amount", card.sub_amount);
        if (!why && card.sub_amount != 0) why = BadCurrency("sub_currency_code", card.sub_currency_code);
        return why;
      },
      lines);
  RefuseEntries(
      strategy.subs, [](size_t i, const ScratchSubStrategy&) { return "small prize " + Indexed("subs", i); },
      [](const ScratchSubStrategy& sub) {
        return First(BadAmount("sub_amount", sub.sub_amount), BadCurrency("currency_code", sub.currency_code));
      },
      lines);
  return lines;
}

}  // namespace glorvin
