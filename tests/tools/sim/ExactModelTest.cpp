// The exact side where it used to go wrong or says more than an average: extra cards drawn from a
// deck whose small prizes mix cash with other currencies, the wheel's spread over its orders, the
// slot's token spins paid as earned, and the warning when the two columns part.

#include "sim/ExactModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/EconomyFixture.h"
#include "economy/TestStrategies.h"
#include "net/BuiltInStrategies.h"
#include "sim/StrategySimulator.h"

namespace glorvin::test {
namespace {

using Sim = StrategySimulator;

const Sim::Figure& FigureOf(const Sim::GameReport& report, const std::string& name) {
  const Sim::Figure* figure = report.Find(name);
  EXPECT_TRUE(figure) << name;
  static const Sim::Figure none;
  return figure ? *figure : none;
}

TEST(ExactModel, ExtraCardsOfADeckWhoseSmallPrizesMixCashAndTokens) {
  // Two coin cards draw their small prize: cash or 5 tokens, even odds, settled by the card's first
  // roll. An extra card copies one of the cards left free of cash, so with both drawing cash (one
  // day in four) every extra card pays one coin instead.
  const ScratchStrategy deck =
      Scratch(Motivation(2, 2, 0, 0, 0), {Card("GOLD", 100, 20), Card("GOLD", 40, 50), Card("USD", 1, 0, "USD", 0.5f)},
              {Sub("USD", 0.01f, 1), Sub("LUCKY_SLOT", 5, 1)}, 400);
  const DayPlan plan = ExactModel::ScratchDay(deck);
  EXPECT_NEAR(plan.rewards.tokens, 2 * 2.5 + 400 * 0.75 * 5, 1e-9) << "not 400 x 5: a day may have no such card";
  EXPECT_EQ(plan.video, 1 + 400);

  Sim::Options options;
  options.players = 80;
  options.seed = 7;
  auto reports = Sim::Run({Item("scratch_cash", "mixed", deck)}, options);
  ASSERT_TRUE(reports.Ok()) << reports.ErrorText();
  const Sim::GameReport& scratch = reports->front();
  EXPECT_TRUE(scratch.warnings.empty()) << testing::PrintToString(scratch.warnings);
  for (const char* name : {Sim::TOKENS_PER_DAY, Sim::COINS_PER_DAY, Sim::CASH_PER_DAY}) {
    const Sim::Figure& f = FigureOf(scratch, name);
    EXPECT_LE(std::abs(f.simulated - f.exact), 4 * f.error) << name << ": " << f.exact << " against " << f.simulated;
  }
}

TEST(ExactModel, TheWheelsOrderMovesASpinByItsFirstAndLastWeightedPrizes) {
  const ExactModel::Wheel wheel = ExactModel::WheelDay(BuiltInStrategies::Turntable(), 20);
  EXPECT_DOUBLE_EQ(wheel.plan.rewards.coins / wheel.plan.Plays(), 2300);
  // 80000 coins first gains 80 a spin; last, it loses them. Cash moves by 1 USD over 1000.
  EXPECT_NEAR(wheel.perPlay.low.coins, 2220, 1e-9);
  EXPECT_NEAR(wheel.perPlay.high.coins, 2380, 1e-9);
  EXPECT_NEAR(wheel.perPlay.low.cash, 0.0059, 1e-9);
  EXPECT_NEAR(wheel.perPlay.high.cash, 0.0079, 1e-9);
  EXPECT_NEAR(wheel.perDay.high.coins, 2380 * wheel.plan.Plays(), 1e-6);

  ExactModel::Spread alone;
  ExactModel::WheelSpin({WheelPrize("only", 7, 3), WheelPrize("none", 9, 0)}, false, &alone);
  EXPECT_EQ(alone.low.coins, 7) << "a single weighted prize takes every draw in any order";
  EXPECT_EQ(alone.high.coins, 7);
}

TEST(ExactModel, TheSlotsTokenSpinsArePaidWithTheTokensEarned) {
  const ExactModel::Slot slot = ExactModel::SlotDay(BuiltInStrategies::Slot(), 20);
  EXPECT_EQ(slot.plan.token, 2394);
  EXPECT_EQ(slot.ticketCost, 5);
  struct Row {
    double earned;
    double plays;
  };
  for (const Row row : {Row{31.5, 6.3}, Row{0, 0}, Row{1e9, 2394}}) {
    const ExactModel::AsEarned earned = ExactModel::SlotAsEarned(slot, row.earned);
    EXPECT_NEAR(earned.tokenPlays, row.plays, 1e-9) << row.earned;
    EXPECT_NEAR(earned.tokensSpent, row.plays * 5, 1e-9);
    EXPECT_NEAR(earned.rewards.coins, (11 + row.plays) * 409000 / 98.0 * 0.75, 1e-6);
  }
}

TEST(ExactModel, AFigureWhoseColumnsPartIsWarned) {
  Sim::GameReport report;
  report.game = "Prize wheel";
  report.figures = {
      {"within", 100, 103.9, 1, std::nullopt},
      {"beyond", 100, 94.5, 1, std::nullopt},
      {"fixed", 3, 3, 0, std::nullopt},
      {"moved", 3, 2, 0, std::nullopt},
  };
  EXPECT_EQ(Sim::Disagreements(report),
            (std::vector<std::string>{
                "warning: Prize wheel, beyond: exact 100 and simulated 94.5 differ by 5.5 standard errors",
                "warning: Prize wheel, moved: exact 3 and simulated 2 differ (the simulated figure does not vary)"}));
}

TEST(ExactModel, ADocumentBuiltToPartTheColumnsIsWarned) {
  // The slot allows three token spins a day; the day's one box pays 100 tokens (ten spins) or
  // nothing, about even. The exact figure takes the mean tokens (4.9 spins' worth, three allowed);
  // the player gets three spins or none. The report must say the columns part.
  const std::vector<StrategyItem> document = {
      Item("slot_cash", "x", Slot(Motivation(1, 0, 0, 0, 1), {SlotPrize("1", 10, 1)}, 100, {TokenSpins(1, 30000, 10)})),
      Item("box_cash", "x", Box(Motivation(1, 0, 0, 0, 1), {BoxPrize("GOLD", 1, 50), BoxPrize("LUCKY_SLOT", 100, 50)})),
  };
  Sim::Options options;
  options.players = 60;
  options.seed = 11;
  auto reports = Sim::Run(document, options);
  ASSERT_TRUE(reports.Ok()) << reports.ErrorText();
  const Sim::GameReport& slot = reports->front();
  ASSERT_EQ(slot.game, "Slot machine");
  EXPECT_EQ(FigureOf(slot, Sim::TOKEN_PLAYS).exact, 3);
  ASSERT_FALSE(slot.warnings.empty());
  EXPECT_TRUE(slot.warnings.front().starts_with("warning: Slot machine, token plays/day: exact 3 and simulated "))
      << slot.warnings.front();
  EXPECT_NE(Sim::Format(*reports, options).find("\n  warning: Slot machine, token plays/day"), std::string::npos);
  EXPECT_TRUE(reports->back().warnings.empty()) << "the box itself agrees";
}

}  // namespace
}  // namespace glorvin::test
