// The simulator: the exact figures (weights and a replica of the progress rules) and the figures
// of player-days played through the real managers agree. Play counts and cool-downs agree
// exactly (both are determined by the clock); rewards agree within four standard errors of the
// simulated mean (a fixed seed makes the check repeatable).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "economy/EconomyFixture.h"
#include "economy/TestStrategies.h"
#include "sim/StrategySimulator.h"
#include "wire/Record.h"

namespace glorvin::test {
namespace {

using Sim = StrategySimulator;

// Runs whole strategy documents through Sim::Run and compares the exact and simulated columns of
// every figure in the reports. ExpectAgreement makes that comparison, while Figure reads the exact
// column alone, so that known values can be pinned without sampling noise. The remaining tests
// cover what surrounds a run: reading a document in its several wrappings, finding its problems,
// reporting progress and refusing options. Reports come back in the order of the document's items,
// which is why the tests index them by position.
void ExpectAgreement(const std::vector<Sim::GameReport>& reports) {
  for (const Sim::GameReport& report : reports) {
    for (const Sim::Figure& f : report.figures) {
      // Four standard errors plus a rounding allowance. A figure that does not vary has an error
      // of 0, so the second term alone decides: about 2.3e-6 for an exact 2300, and 1e-9 for
      // anything of size 1 or less.
      const double tolerance = 4 * f.error + 1e-9 * std::max(1.0, std::abs(f.exact));
      EXPECT_LE(std::abs(f.simulated - f.exact), tolerance) << report.game << " " << f.name << ": exact " << f.exact
                                                            << ", simulated " << f.simulated << " +- " << f.error;
    }
  }
}

// A missing figure fails the test here but does not stop it: ASSERT macros need a void function,
// so the caller goes on with -1, a value no check in these tests expects.
double Figure(const Sim::GameReport& report, const char* name) {
  const Sim::Figure* figure = report.Find(name);
  EXPECT_TRUE(figure) << name;
  return figure ? figure->exact : -1;
}

TEST(SimulatorTest, TheBuiltInStrategiesAgreeBothWays) {
  Sim::Options options;
  options.players = 40;
  options.days = 2;
  options.playSeconds = 300;
  options.seed = 3;
  auto reports = Sim::Run(Sim::BuiltInDocument(), options);
  ASSERT_TRUE(reports.Ok()) << reports.ErrorText();
  // Must stop the test on a mismatch, because the checks below index all four reports.
  ASSERT_EQ(reports->size(), 4u);
  ExpectAgreement(*reports);

  const Sim::GameReport& scratch = (*reports)[0];
  EXPECT_EQ(scratch.version, "location");
  // The total alone is pinned; how it divides between free and video plays is left open.
  EXPECT_EQ(Figure(scratch, Sim::FREE_PLAYS) + Figure(scratch, Sim::VIDEO_PLAYS), 63);
  const Sim::GameReport& slot = (*reports)[1];
  EXPECT_EQ(Figure(slot, Sim::FREE_PLAYS), 1);
  EXPECT_EQ(Figure(slot, Sim::VIDEO_PLAYS), 10);
  const Sim::GameReport& wheel = (*reports)[2];
  EXPECT_EQ(Figure(wheel, Sim::FREE_PLAYS), 23);
  EXPECT_EQ(Figure(wheel, Sim::VIDEO_PLAYS), 10);
  EXPECT_EQ(Figure(wheel, Sim::COOL_DOWNS), 1);
  EXPECT_DOUBLE_EQ(Figure(wheel, Sim::COINS_PER_PLAY), 2300);
  const Sim::GameReport& box = (*reports)[3];
  EXPECT_EQ(Figure(box, Sim::FREE_PLAYS), 1);
  EXPECT_EQ(Figure(box, Sim::VIDEO_PLAYS), 10);
  // Weights 60 and 40 over draws 0 to 99: the first prize takes 61 of them.
  EXPECT_DOUBLE_EQ(Figure(box, Sim::COINS_PER_PLAY), 4000 * 0.61);
}

TEST(SimulatorTest, StrategiesOffTheBeatenTrackAgreeToo) {
  // First-spin weights, a wheel whose last position needs no wait (spins until midnight), a slot
  // with one token spin per cool-down and a cash prize, a box with first-box weights and long
  // cool-downs, a deck without any cash-free card.
  const std::vector<StrategyItem> document = {
      Item("scratch_cash", "x1",
           Scratch(Motivation(2, 2, 0, 0, 0), {Card("USD", 1, 50, "GOLD", 2), Card("GOLD", 10, 30, "USD", 0.1f)},
                   {Sub("GOLD", 5, 1)}, 2)),
      Item("slot_cash", "x1",
           Slot(Motivation(3, 2, 2, 900, 3), {SlotPrize("1", 50, 3), SlotPrize("2", 1, 2, "USD"), SlotPrize("3", 7, 1)},
                40, {TokenSpins(1, 3000, 4)})),
      Item("turntable_cash", "x1",
           Wheel(Motivation(2, 1, 0, 400, 0), {WheelPrize("a", 100, 0, 1), WheelPrize("b", 3, 2, 0, "LUCKY_SLOT")})),
      Item("box_cash", "x1",
           Box(Motivation(1, 0, 2, 7200, 6), {BoxPrize("GOLD", 500, 1, 0), BoxPrize("LUCKY_SLOT", 2, 3, 1)})),
  };
  Sim::Options options;
  options.players = 40;
  options.days = 2;
  // Ninety seconds a play lets a day of 86400 seconds hold 960 plays, which the wheel check below
  // depends on.
  options.playSeconds = 90;
  options.seed = 5;
  auto reports = Sim::Run(document, options);
  ASSERT_TRUE(reports.Ok()) << reports.ErrorText();
  ASSERT_EQ(reports->size(), 4u);
  ExpectAgreement(*reports);
  const Sim::GameReport& wheel = (*reports)[2];
  // Of the 960 spins that fit in a day, the bound leaves 60 for the free spins and the waits that
  // come before the last position is reached.
  EXPECT_GT(Figure(wheel, Sim::VIDEO_PLAYS), 900) << "the last position is a video spin without a wait";
  const Sim::GameReport& scratch = (*reports)[0];
  // The first card's own small prize pays its 2 coins whatever the card rolls, the second card
  // pays 10 coins three times in ten, and the extra cards add 2: 7 coins a day.
  EXPECT_DOUBLE_EQ(Figure(scratch, Sim::COINS_PER_DAY), 2 + 10 * 0.3 + 2 * 1) << "two one-coin extra cards";
}

TEST(SimulatorTest, ReadsTheGatewaysFormsOfADocument) {
  // The strategy inside is an empty object, so the test concerns the wrapping around the items and
  // not their content.
  const std::vector<StrategyItem> items = {StrategyItem{"slot_cash", "7", {StrategyVar{"slot_cash", "{}"}}}};
  const std::string list = ToJsonText(items);
  const std::string wrapped = R"({"items":)" + list + "}";
  // A bare list, an object holding the list under "items", and a full gateway reply must all yield
  // the same single item.
  for (const std::string& text : {list, wrapped, GatewayReply(items)}) {
    auto read = Sim::ReadDocument(text);
    ASSERT_TRUE(read.Ok()) << text;
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->at(0).business_code, "slot_cash");
    EXPECT_EQ(read->at(0).version_id, "7");
  }
  // Among these are a reply with a failure code, a success without data, and a reply whose inner
  // text is unfinished JSON.
  for (const char* bad : {"", "42", R"({"code":3,"msg":"no"})", R"({"code":0})", R"({"code":0,"data":{"data":"{"}})"}) {
    EXPECT_FALSE(Sim::ReadDocument(bad).Ok()) << bad;
  }
}

TEST(SimulatorTest, TheBuiltInDocumentAndTheLocalServersReadCleanly) {
  for (const StrategyItem& item : Sim::BuiltInDocument()) EXPECT_EQ(item.version_id, "location") << item.business_code;
  EXPECT_TRUE(Sim::Problems(Sim::BuiltInDocument()).empty());
  std::ifstream file(std::string(GLORVIN_SOURCE_DIR) + "/assets/server/strategy.json");
  std::ostringstream text;
  text << file.rdbuf();
  auto read = Sim::ReadDocument(text.str());
  ASSERT_TRUE(read.Ok()) << read.ErrorText();
  EXPECT_EQ(read->size(), 7u);
  // Compared with an empty list instead of calling empty(), so a failure prints the problems
  // themselves.
  EXPECT_EQ(Sim::Problems(*read), std::vector<std::string>{});
}

TEST(SimulatorTest, ReportsEachGamesProgressPlayerByPlayer) {
  Sim::Options options;
  options.players = 3;
  options.playSeconds = 3000;
  std::vector<std::string> calls;
  // Called during Run and captures `calls` by reference, so the list has to outlive the run. The
  // count is of players finished, starting at 1 and ending at the total.
  options.progress = [&](std::string_view game, int32_t done, int32_t players) {
    calls.push_back(std::string(game) + " " + std::to_string(done) + "/" + std::to_string(players));
  };
  const std::vector<StrategyItem> document = {
      Item("box_cash", "b", Box(Motivation(1, 0, 0, 0, 1), {BoxPrize("GOLD", 1, 1)})),
      Item("slot_cash", "s", Slot(Motivation(1, 0, 0, 0, 1), {SlotPrize("1", 1, 1)}))};
  ASSERT_TRUE(Sim::Run(document, options).Ok());
  EXPECT_EQ(calls, (std::vector<std::string>{"Treasure box 1/3", "Treasure box 2/3", "Treasure box 3/3",
                                             "Slot machine 1/3", "Slot machine 2/3", "Slot machine 3/3"}))
      << "the games that pay tokens come before the slot";
}

TEST(SimulatorTest, RefusesOptionsThatCannotBePlayed) {
  Sim::Options options;
  options.playSeconds = 0;
  EXPECT_FALSE(Sim::Run(Sim::BuiltInDocument(), options).Ok());
  // Puts back a playable value first, so the second refusal can come from the player count alone.
  options.playSeconds = 20;
  options.players = 0;
  EXPECT_FALSE(Sim::Run(Sim::BuiltInDocument(), options).Ok());
}

}  // namespace
}  // namespace glorvin::test
