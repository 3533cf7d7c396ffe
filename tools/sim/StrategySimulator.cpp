/*
 * Checks a strategy document, plays its games and reports each figure twice, once computed exactly
 * and once simulated. Run drives it: DocumentCheck validates, ExactModel gives the expected day,
 * SimulatedDays gives the played ones, and the helpers pair both into named figures. Scratch,
 * wheel and box have to run before the slot, because the tokens they win are summed per player-day
 * and then pay for its token spins. Disagreements compares the pairs afterwards, and Format prints
 * the finished reports as text.
 */
#include "sim/StrategySimulator.h"

#include <cmath>
#include <cstdio>

#include "net/BuiltInStrategies.h"
#include "net/ConfigNetworkManager.h"
#include "sim/DocumentCheck.h"
#include "sim/ExactModel.h"
#include "sim/PlayerRuntime.h"
#include "sim/SimulatedDays.h"
#include "sim/Statistics.h"
#include "wire/NumberText.h"
#include "wire/Record.h"

namespace glorvin {

namespace {

using S = StrategySimulator;
using Field = double (*)(const PlayerDay&);

// A figure per player-day.
S::Figure DayFigure(std::string name, double exact, const std::vector<PlayerDay>& days, Field field) {
  DayMean mean;
  for (const PlayerDay& day : days) mean.Add(field(day));
  return S::Figure{std::move(name), exact, mean.Mean(), mean.StandardError(), std::nullopt};
}

// A figure per play: the days' totals over their plays.
S::Figure PlayFigure(std::string name, double exactPerDay, double exactPlays, const std::vector<PlayerDay>& days,
                     Field field) {
  PerPlayMean mean;
  // The summed totals are divided by the summed plays, so days with more plays weigh more: 10
  // coins in 1 play and 20 in 4 give 6 per play, not 7.5.
  for (const PlayerDay& day : days) mean.Add(field(day), day.Plays());
  // The exact side is a ratio as well; a plan without plays yields 0, as PerPlayMean does.
  const double exact = exactPlays > 0 ? exactPerDay / exactPlays : 0;
  return S::Figure{std::move(name), exact, mean.Mean(), mean.StandardError(), std::nullopt};
}

std::vector<S::Figure> PlayFigures(const DayPlan& plan, const std::vector<PlayerDay>& days) {
  const double plays = plan.Plays();
  return {
      PlayFigure(S::COINS_PER_PLAY, plan.rewards.coins, plays, days,
                 [](const PlayerDay& d) { return d.rewards.coins; }),
      PlayFigure(S::TOKENS_PER_PLAY, plan.rewards.tokens, plays, days,
                 [](const PlayerDay& d) { return d.rewards.tokens; }),
      PlayFigure(S::CASH_PER_PLAY, plan.rewards.cash, plays, days, [](const PlayerDay& d) { return d.rewards.cash; }),
  };
}

// The order of this list matters: SlotFigures takes the first two as free and video plays and puts
// a figure of its own between them and the rest. The suffix goes only on the figures that token
// spins affect.
std::vector<S::Figure> CountFigures(const DayPlan& plan, const std::vector<PlayerDay>& days,
                                    const std::string& suffix) {
  return {
      DayFigure(S::FREE_PLAYS, plan.free, days, [](const PlayerDay& d) { return d.free; }),
      DayFigure(S::VIDEO_PLAYS, plan.video, days, [](const PlayerDay& d) { return d.video; }),
      DayFigure(S::TOKEN_PLAYS + suffix, plan.token, days, [](const PlayerDay& d) { return d.token; }),
      DayFigure(S::COOL_DOWNS + suffix, plan.coolDowns, days, [](const PlayerDay& d) { return d.coolDowns; }),
      DayFigure(S::COOL_DOWN_SECONDS + suffix, plan.coolDownSeconds, days,
                [](const PlayerDay& d) { return d.coolDownSeconds; }),
  };
}

std::vector<S::Figure> DayRewardFigures(const Amounts& exact, const std::vector<PlayerDay>& days, bool earned,
                                        const std::string& suffix) {
  // Both lists use the same names, so a report that holds both needs a suffix on one of them;
  // otherwise Find would return only the first.
  if (earned) {
    return {
        DayFigure(S::COINS_PER_DAY + suffix, exact.coins, days,
                  [](const PlayerDay& d) { return d.earnedRewards.coins; }),
        DayFigure(S::TOKENS_PER_DAY + suffix, exact.tokens, days,
                  [](const PlayerDay& d) { return d.earnedRewards.tokens; }),
        DayFigure(S::CASH_PER_DAY + suffix, exact.cash, days, [](const PlayerDay& d) { return d.earnedRewards.cash; }),
    };
  }
  return {
      DayFigure(S::COINS_PER_DAY + suffix, exact.coins, days, [](const PlayerDay& d) { return d.rewards.coins; }),
      DayFigure(S::TOKENS_PER_DAY + suffix, exact.tokens, days, [](const PlayerDay& d) { return d.rewards.tokens; }),
      DayFigure(S::CASH_PER_DAY + suffix, exact.cash, days, [](const PlayerDay& d) { return d.rewards.cash; }),
  };
}

template <class... Lists>
std::vector<S::Figure> Joined(Lists&&... lists) {
  // The lists are appended in argument order, which becomes the order of the printed rows.
  std::vector<S::Figure> all;
  (all.insert(all.end(), lists.begin(), lists.end()), ...);
  return all;
}

std::vector<S::Figure> GameFigures(const DayPlan& plan, const std::vector<PlayerDay>& days) {
  return Joined(CountFigures(plan, days, ""), PlayFigures(plan, days), DayRewardFigures(plan.rewards, days, false, ""));
}

std::vector<S::Figure> SlotFigures(const ExactModel::Slot& slot, const ExactModel::AsEarned& earned,
                                   double tokensEarned, const std::vector<PlayerDay>& days) {
  const DayPlan& plan = slot.plan;
  std::vector<S::Figure> counts = CountFigures(plan, days, S::UNLIMITED);
  // Index 0 goes in after the free and video plays, the others at the end, so a new entry has to
  // be added after the first one.
  const std::vector<S::Figure> asEarned = {
      DayFigure(S::TOKEN_PLAYS, earned.tokenPlays, days, [](const PlayerDay& d) { return d.earnedTokenPlays; }),
      DayFigure(S::TOKENS_EARNED, tokensEarned, days, [](const PlayerDay& d) { return d.tokensEarned; }),
      DayFigure(S::TOKENS_SPENT, earned.tokensSpent, days, [](const PlayerDay& d) { return d.earnedTokensSpent; }),
      DayFigure(std::string(S::TOKENS_SPENT) + S::UNLIMITED, plan.tokensSpent, days,
                [](const PlayerDay& d) { return d.tokensSpent; }),
  };
  // Free and video spins, the token spins as earned and as allowed, then the tokens' way.
  std::vector<S::Figure> figures(counts.begin(), counts.begin() + 2);
  figures.push_back(asEarned[0]);
  figures.insert(figures.end(), counts.begin() + 2, counts.end());
  figures.insert(figures.end(), asEarned.begin() + 1, asEarned.end());
  // The per-play figures come from the unlimited plan, whose plays and rewards include the token
  // spins the clock allows; the per-day figures appear both ways.
  return Joined(figures, PlayFigures(plan, days), DayRewardFigures(earned.rewards, days, true, ""),
                DayRewardFigures(plan.rewards, days, false, S::UNLIMITED));
}

void AddSpread(std::vector<S::Figure>& figures, const ExactModel::Wheel& wheel) {
  for (S::Figure& f : figures) {
    // Stays null for counts and cool-downs, which keep their figure without a spread.
    const ExactModel::Spread* spread = nullptr;
    if (f.name == S::COINS_PER_PLAY || f.name == S::TOKENS_PER_PLAY || f.name == S::CASH_PER_PLAY) {
      spread = &wheel.perPlay;
    } else if (f.name == S::COINS_PER_DAY || f.name == S::TOKENS_PER_DAY || f.name == S::CASH_PER_DAY) {
      spread = &wheel.perDay;
    }
    if (!spread) continue;
    // The currency is read from the start of the figure's name, so renaming a figure can change
    // what is picked; a name beginning with neither word gives cash.
    auto pick = [&f](const Amounts& a) {
      return f.name.starts_with("coins") ? a.coins : f.name.starts_with("tokens") ? a.tokens : a.cash;
    };
    f.spread = std::make_pair(pick(spread->low), pick(spread->high));
  }
}

const char* SCRATCH_NOTE =
    "The game server deals the scratch cards: these figures are what this deck would give if the device dealt it.";
const char* BOX_NOTE =
    "The game server runs the treasure box: these figures are what these prizes would give if the device drew them.";
const char* SLOT_NOTES[] = {
    "A spin that is not a hit pays nothing: the player is credited only what the reels show.",
    "Token spins are paid with the tokens the same player-day wins in the other games and in the slot, on top of "
    "a leftover of 0 to one spin's cost from earlier days. \"(unlimited)\": every token spin the clock allows, as "
    "if the player held the tokens.",
};
const char* WHEEL_NOTE =
    "The gateway shuffles the prizes for every document: the first weighted prize gains a draw and the last one "
    "loses one; \"over wheel orders\" gives the least and the most one order pays.";

// `text` in lines of at most 100 columns, each after `indent`.
std::string Wrapped(const std::string& text, const std::string& indent) {
  constexpr size_t WIDTH = 100;
  std::string out, current;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // Counts the joining space: with an indent of 2 and 90 columns filled, a word of 7 still fits
    // at 100 and one of 8 starts a new line. A word too long for a whole line stays in one piece.
    if (!current.empty() && indent.size() + current.size() + 1 + word.size() > WIDTH) {
      out += indent + current + "\n";
      current.clear();
    }
    current += (current.empty() ? "" : " ") + word;
    // Steps over the space; after the last word this lands past the end and stops the loop.
    start = end + 1;
  }
  if (!current.empty()) out += indent + current + "\n";
  return out;
}

}  // namespace

const StrategySimulator::Figure* StrategySimulator::GameReport::Find(std::string_view name) const {
  for (const Figure& figure : figures) {
    // A pointer into this report's figures, so it lasts only while that list is unchanged; the
    // first match wins, and an unknown name gives null.
    if (figure.name == name) return &figure;
  }
  return nullptr;
}

Result<std::vector<StrategyItem>> StrategySimulator::ReadDocument(std::string_view text,
                                                                  std::vector<std::string>* unknownMembers) {
  return DocumentCheck::Read(text, unknownMembers);
}

std::vector<std::string> StrategySimulator::Problems(const std::vector<StrategyItem>& document) {
  return DocumentCheck::Check(document).problems;
}

std::vector<StrategyItem> StrategySimulator::BuiltInDocument() {
  auto item = [](const char* code, const auto& strategy) {
    // The code names both the item and its only variable, whose value is the whole strategy as
    // JSON text.
    return StrategyItem{code, BuiltInStrategies::VERSION, {StrategyVar{code, ToJsonText(strategy)}}};
  };
  return {
      item(ConfigNetworkManager::STRATEGY_SCRATCH, BuiltInStrategies::Scratch()),
      item(ConfigNetworkManager::STRATEGY_SLOT, BuiltInStrategies::Slot()),
      item(ConfigNetworkManager::STRATEGY_TURNTABLE, BuiltInStrategies::Turntable()),
      item(ConfigNetworkManager::STRATEGY_BOX, BuiltInStrategies::Box()),
  };
}

std::vector<std::string> StrategySimulator::Disagreements(const GameReport& report) {
  std::vector<std::string> lines;
  for (const Figure& f : report.figures) {
    const double difference = std::abs(f.simulated - f.exact);
    // Four standard errors are allowed, plus a tiny relative margin for rounding. Exact 50,
    // simulated 52 and error 0.4 differ by 2, which is above 1.6, so they are reported as 5.0
    // standard errors apart.
    if (difference <= 4 * f.error + 1e-9 * std::max(1.0, std::abs(f.exact))) continue;
    char line[320];
    // With an error of 0 the quotient below has no meaning, so the other text is used; just the
    // rounding margin applies then, 5e-8 for an exact 50.
    if (f.error > 0) {
      std::snprintf(line, sizeof line, "warning: %s, %s: exact %.6g and simulated %.6g differ by %.1f standard errors",
                    report.game.c_str(), f.name.c_str(), f.exact, f.simulated, difference / f.error);
    } else {
      std::snprintf(line, sizeof line,
                    "warning: %s, %s: exact %.6g and simulated %.6g differ (the simulated figure "
                    "does not vary)",
                    report.game.c_str(), f.name.c_str(), f.exact, f.simulated);
    }
    lines.push_back(line);
  }
  return lines;
}

Result<std::vector<StrategySimulator::GameReport>> StrategySimulator::Run(const std::vector<StrategyItem>& document,
                                                                          const Options& options) {
  if (options.days < 1 || options.players < 1) return MakeError("days and players must be at least 1");
  // With 0 seconds per play the clock would stand still between plays, and the day loops might
  // never reach midnight.
  if (options.playSeconds < 1) return MakeError("a play takes at least one second");
  const CheckedDocument checked = DocumentCheck::Check(document);
  // The problems are returned together, one per line, and nothing is simulated.
  if (!checked.problems.empty()) {
    std::string text;
    for (const std::string& line : checked.problems) text += (text.empty() ? "" : "\n") + line;
    return Error{text};
  }
  if (!checked.scratch && !checked.slot && !checked.wheel && !checked.box) {
    return MakeError("the document names none of the four games");
  }

  // Built once, since all games and players are served the same document.
  const std::string reply = PlayerRuntime::GatewayReply(document);
  const size_t playerDays = static_cast<size_t>(options.players) * static_cast<size_t>(options.days);
  // One entry per player-day, starting at 0, so a document without the other games leaves the slot
  // only its leftover and its own winnings.
  std::vector<double> tokensEarned(playerDays, 0.0);
  double exactTokensEarned = 0;
  // Captures tokensEarned by reference, so the slot's run sees the sums that the earlier games
  // added.
  auto simulate = [&](SimGame game, const char* name) -> Result<std::vector<PlayerDay>> {
    PlayerRuntime::ErrorLines errors;
    Result<std::vector<PlayerDay>> days = SimulatedDays::Play(game, name, reply, options, tokensEarned, errors);
    if (!days) return Error{std::string(name) + ": " + days.ErrorText()};
    // A logged error fails the game even if days came back. There is a first line to quote,
    // because the log handler stores a line before it counts it.
    if (errors.count > 0) {
      return Error{std::string(name) + ": " + std::to_string(errors.count) +
                   " error lines, the first: " + errors.first.front()};
    }
    return days;
  };
  // The other games first: their tokens pay the slot's token spins of the same player-day.
  auto play = [&](SimGame game, const char* name, const char* code, const MotivatedConfig& config, const DayPlan& plan,
                  const char* note) -> Result<GameReport> {
    Result<std::vector<PlayerDay>> days = simulate(game, name);
    if (!days) return Error{days.ErrorText()};
    // The index means the same player and day in each game, since SimulatedDays returns them in
    // one fixed order. Player-day 0 winning 5 tokens in scratch and 3 on the wheel hands the slot
    // 8.
    for (size_t i = 0; i < days->size() && i < playerDays; ++i) tokensEarned[i] += (*days)[i].rewards.tokens;
    // Grows along with the simulated sums, so both sides of the slot's figures start from the same
    // games.
    exactTokensEarned += plan.rewards.tokens;
    // Prizes and warnings stay empty here and are filled in later, the warnings once the games
    // have run.
    return GameReport{name, code, config.version, {note}, GameFigures(plan, *days), {}, {}};
  };

  const int64_t seconds = options.playSeconds;
  std::optional<GameReport> scratch, slot, wheel, box;
  if (checked.scratch) {
    auto r = play(SimGame::Scratch, "Scratch cards", ConfigNetworkManager::STRATEGY_SCRATCH,
                  checked.scratch->motivatedConfig, ExactModel::ScratchDay(*checked.scratch), SCRATCH_NOTE);
    if (!r) return Error{r.ErrorText()};
    r->prizes = PrizeTables::Scratch(*checked.scratch);
    scratch = std::move(*r);
  }
  if (checked.wheel) {
    const ExactModel::Wheel exact = ExactModel::WheelDay(*checked.wheel, seconds);
    auto r = play(SimGame::Wheel, "Prize wheel", ConfigNetworkManager::STRATEGY_TURNTABLE,
                  checked.wheel->motivatedConfig, exact.plan, WHEEL_NOTE);
    if (!r) return Error{r.ErrorText()};
    // The wheel is the game whose figures are given a range over prize orders, so this step has no
    // counterpart in the other branches.
    AddSpread(r->figures, exact);
    r->prizes = PrizeTables::Wheel(*checked.wheel);
    wheel = std::move(*r);
  }
  if (checked.box) {
    auto r = play(SimGame::Box, "Treasure box", ConfigNetworkManager::STRATEGY_BOX, checked.box->motivatedConfig,
                  ExactModel::BoxDay(*checked.box, seconds), BOX_NOTE);
    if (!r) return Error{r.ErrorText()};
    r->prizes = PrizeTables::Box(*checked.box);
    box = std::move(*r);
  }
  if (checked.slot) {
    const ExactModel::Slot exact = ExactModel::SlotDay(*checked.slot, seconds);
    // The sum in exactTokensEarned has to be complete by now, or the exact side would lack tokens
    // the simulated wallets hold.
    const ExactModel::AsEarned earned = ExactModel::SlotAsEarned(exact, exactTokensEarned);
    auto days = simulate(SimGame::Slot, "Slot machine");
    if (!days) return Error{days.ErrorText()};
    slot = GameReport{"Slot machine",
                      ConfigNetworkManager::STRATEGY_SLOT,
                      checked.slot->motivatedConfig.version,
                      {std::begin(SLOT_NOTES), std::end(SLOT_NOTES)},
                      SlotFigures(exact, earned, exactTokensEarned, *days),
                      PrizeTables::Slot(*checked.slot),
                      {}};
  }

  std::vector<GameReport> reports;
  // Reports leave in this order, not in the order they ran; pointers let the loop move out of the
  // optionals, and a game the document lacks is skipped.
  for (std::optional<GameReport>* r : {&scratch, &slot, &wheel, &box}) {
    if (!*r) continue;
    (*r)->warnings = Disagreements(**r);
    reports.push_back(std::move(**r));
  }
  return reports;
}

std::string StrategySimulator::Format(const std::vector<GameReport>& reports, const Options& options) {
  std::string out;
  char line[512];
  // Flushes the shared `line`, so it has to run after each snprintf and before the next. Trailing
  // blanks go, such as those left by an empty note.
  auto put = [&out, &line] {
    std::string text = line;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  };
  std::snprintf(line, sizeof line,
                "%d player(s) x %d day(s), %d s per play, seed %llu; standard errors over player-days", options.players,
                options.days, options.playSeconds, static_cast<unsigned long long>(options.seed));
  put();
  for (const GameReport& report : reports) {
    std::snprintf(line, sizeof line, "\n%s (%s, strategy version %s)", report.game.c_str(), report.code.c_str(),
                  report.version.empty() ? "-" : report.version.c_str());
    put();
    for (const std::string& note : report.notes) out += Wrapped(note, "  ");
    std::snprintf(line, sizeof line, "  %-30s %16s %16s %12s", "", "exact", "simulated", "std. error");
    put();
    for (const Figure& f : report.figures) {
      // Cash comes in cents and below: two more decimals.
      const int decimals = f.name.starts_with("cash") ? 6 : 4;
      std::snprintf(line, sizeof line, "  %-30s %16.*f %16.*f %12.*f", f.name.c_str(), decimals, f.exact, decimals,
                    f.simulated, decimals, f.error);
      put();
      // A spread with equal ends tells nothing and is left out.
      if (f.spread && f.spread->first != f.spread->second) {
        std::snprintf(line, sizeof line, "    %-28s %16.*f to %.*f", "over wheel orders", decimals, f.spread->first,
                      decimals, f.spread->second);
        put();
      }
    }
    for (const std::string& warning : report.warnings) out += Wrapped(warning, "  ");
    for (const PrizeTable& table : report.prizes) {
      out += "\n" + Wrapped(table.title, "  ");
      // The wheel's tables add the chances over its orders.
      const int orderWidth = table.byOrder ? 16 : 0;
      // A width of 0 with an empty string prints nothing, so one format serves tables with and
      // without the by-order column.
      std::snprintf(line, sizeof line, "    %-22s %-10s %12s %10s %8s%*s %8s", "prize", "currency", "amount", "weight",
                    "chance", orderWidth, table.byOrder ? "by order" : "", "share");
      put();
      for (const PrizeRow& row : table.rows) {
        char byOrder[64] = "";
        // Prizes without a positive weight leave the field empty but still padded. Weight 1 of 4
        // beside another weighted prize prints 0.0000-0.5000.
        if (table.byOrder && row.weight > 0) {
          std::snprintf(byOrder, sizeof byOrder, "%.4f-%.4f", row.lowChance, row.highChance);
        }
        std::snprintf(line, sizeof line, "    %-22s %-10s %12s %10lld %8.4f%*s %8.4f  %s", row.prize.c_str(),
                      row.currency.c_str(), GeneralText(static_cast<float>(row.amount)).c_str(),
                      static_cast<long long>(row.weight), row.chance, orderWidth, byOrder, row.share, row.note.c_str());
        put();
      }
    }
  }
  return out;
}

}  // namespace glorvin
