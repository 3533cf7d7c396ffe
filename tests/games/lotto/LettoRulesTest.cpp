// The lotto's small rules: how long to wait while the draw runs, which extra-ticket keys are
// kept, how a claim's rewards become prizes, and how a prize level reads.

#include <gtest/gtest.h>

#include <vector>

#include "LottoFixture.h"
#include "games/lotto/LettoBackOff.h"
#include "games/lotto/LettoExtraTickets.h"
#include "games/lotto/LettoLevels.h"
#include "games/lotto/LettoPrizes.h"
#include "platform/MemorySettings.h"

namespace glorvin::test {
namespace {

// Calls four of the lotto's helpers directly and compares what they return, with no game view
// opened. Back-off and extra tickets are stateful, so their tests are one sequence in which each
// step builds on the one before; the extra tickets are also checked through the settings they
// write. Prizes and levels are tables of cases: Reward and Level make the input, and Shown turns a
// prize list into one string to compare.
TEST(LettoBackOff, WaitsDoubleFromOneSecondToThirtyAndStartOverAfterAnAnswer) {
  LettoBackOff backOff;
  EXPECT_TRUE(backOff.Fresh());
  std::vector<double> waits;
  // Eight calls reach past the cap: after 16 the doubling would give 32, but the wait is held at
  // 30 and stays there.
  for (int i = 0; i < 8; ++i) waits.push_back(backOff.Next());
  EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 16, 30, 30, 30}));
  EXPECT_FALSE(backOff.Fresh());
  backOff.Reset();
  EXPECT_TRUE(backOff.Fresh());
  EXPECT_EQ(backOff.Next(), 1);
}

TEST(LettoExtraTickets, KeysOfPeriodsThatAreOverAreDropped) {
  MemorySettings settings;
  LettoExtraTickets extra(settings);
  extra.Unlock("20260101-000100");
  // Unlocking a period twice must list it once, as the two-entry string below shows.
  extra.Unlock("20260101-000100");
  extra.Unlock("20260101-000210");
  EXPECT_TRUE(extra.Unlocked("20260101-000100"));
  // Each period has a flag under its own key, and the list under PERIODS_KEY tells which periods
  // have one. ForgetAllBut must keep the two in step.
  EXPECT_EQ(settings.GetInt("20260101-000100LOTTO_MORE"), 1);
  EXPECT_EQ(settings.GetString(LettoExtraTickets::PERIODS_KEY), "20260101-000100,20260101-000210");

  extra.ForgetAllBut("20260101-000210");
  EXPECT_FALSE(settings.HasKey("20260101-000100LOTTO_MORE"));
  EXPECT_TRUE(extra.Unlocked("20260101-000210"));
  EXPECT_EQ(settings.GetString(LettoExtraTickets::PERIODS_KEY), "20260101-000210");

  // The period kept here was not unlocked before, so no entry is left and the list's key is
  // removed instead of holding an empty string.
  extra.ForgetAllBut("20260101-000320");
  EXPECT_FALSE(extra.Unlocked("20260101-000210"));
  EXPECT_FALSE(settings.HasKey(LettoExtraTickets::PERIODS_KEY));
}

// Sets both type fields to the same value, so these cases do not show which one decides the kind.
AssetsData Reward(int32_t awardType, float amount) {
  AssetsData reward;
  reward.awardType = awardType;
  reward.assetType = awardType;
  reward.amount = amount;
  return reward;
}

// Writes "kind:amount" in list order, so one comparison covers kinds, order and sums.
// std::to_string gives six decimals: 0.5 + 1 reads "1.500000".
std::string Shown(const std::vector<LettoPrize>& prizes) {
  std::string text;
  for (const LettoPrize& p : prizes) {
    text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(p.kind)) + ":" + std::to_string(p.amount);
  }
  return text;
}

TEST(LettoPrizes, OnePrizePerKindCoinsThenTokensThenCash) {
  struct Case {
    const char* what;
    std::vector<AssetsData> rewards;
    const char* prizes;
  };
  // The rewards come in another order than the expected 0, 2, 8, so the order has to come from Of.
  const Case cases[] = {
      {"nothing won", {}, ""},
      {"two cash tickets add up", {Reward(8, 0.5f), Reward(8, 1)}, "8:1.500000"},
      {"coins and cash stay apart, cash last", {Reward(8, 0.5f), Reward(0, 200)}, "0:200.000000 8:0.500000"},
      {"tokens between", {Reward(8, 5), Reward(2, 3), Reward(0, 1000)}, "0:1000.000000 2:3.000000 8:5.000000"},
      {"a kind the reward view cannot show is left out", {Reward(1, 4), Reward(0, 200)}, "0:200.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(LettoPrizes::Of(c.rewards)), c.prizes);
  }
}

class LettoLevelsTest : public LottoFixture {};

TEST_F(LettoLevelsTest, ALevelReadsByItsKind) {
  struct Case {
    AssetsData level;
    const char* how;
    const char* type;
    const char* amount;
  };
  // Only AmountText groups thousands, and only for coins here: 1000 gold is "1,000", but "1000
  // coins" in the how text. An empty currency code reads as tokens.
  const Case cases[] = {
      {Level("USD", 0.5f), "match  =  $0.5", "Cash", "$0.5"},
      {Level("EUR", 1000), "match  =  $1000", "Cash", "$1000"},
      {Level("LUCKY_SLOT", 3), "match  =  3 tokens", "Tokens", "3"},
      {Level("GOLD", 1000), "match  =  1000 coins", "Coins", "1,000"},
      {Level("", 7), "match  =  7 tokens", "Tokens", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level.currencyCode);
    // The visitor's own currency counts as cash.
    EXPECT_EQ(LettoLevels::HowText(c.level, "EUR"), c.how);
    EXPECT_EQ(LettoLevels::TypeText(c.level, "EUR"), c.type);
    EXPECT_EQ(LettoLevels::AmountText(c.level, "EUR"), c.amount);
  }
}

TEST_F(LettoLevelsTest, WhatALevelTakesIsReadFromItsIdWhenItSaysSo) {
  struct Case {
    const char* id;
    int blue;  // -1: the id says nothing
    bool red;
  };
  // The refused ids are a blue count of 6, a red count of 2, a missing part, a trailing character
  // and an empty id.
  const Case cases[] = {{"0+1", 0, true},   {"3+0", 3, false},   {"5+1", 5, true},
                        {"6+0", -1, false}, {"3+2", -1, false},  {"3", -1, false},
                        {"+1", -1, false},  {"3+0x", -1, false}, {"", -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto match = LettoLevels::MatchOf(c.id);
    ASSERT_EQ(match.has_value(), c.blue >= 0);
    // Ids without a match stop here, since there is nothing to dereference; their red value is
    // unused.
    if (!match) continue;
    EXPECT_EQ(match->blue, c.blue);
    EXPECT_EQ(match->red, c.red);
  }
}

}  // namespace
}  // namespace glorvin::test
