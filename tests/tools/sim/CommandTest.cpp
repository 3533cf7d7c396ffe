// glorvin-sim's command line: a document the game would not take as written is named problem by
// problem, member by member, and exits 1 before anything is played; the built-in strategies'
// report carries the prize tables, the slot's dead prize, the wheel's spread over its orders and
// the slot's token spins paid as earned.

#include "sim/Command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace glorvin {
namespace {

// Runs the simulator's command in-process and judges it by what a shell would see: exit status,
// standard output and error text. RunCommand hands SimulatorCommand::Run two string streams and
// packs the three results into an Outcome for the tests to compare. Document builds the fixture
// paths, and the same path goes into the expected error text because the command repeats the path
// it was given. LineStarting picks single rows out of the long report, so a row can be checked
// without fixing the whole layout.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome RunCommand(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = SimulatorCommand::Run(args, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

// Builds the path without checking that the file exists; the missing-file test relies on that.
std::string Document(const char* name) {
  return std::string(GLORVIN_SOURCE_DIR) + "/tests/tools/sim/documents/" + name;
}

// The line of `text` that starts with `start`, or "".
std::string LineStarting(const std::string& text, const std::string& start) {
  // The first matching line wins. Row prefixes carry their indentation and a closing space, so
  // "slots[0] id 1 " cannot match a row for id 10.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(start)) return line;
  }
  return "";
}

TEST(SimulatorCommand, ABrokenDocumentIsNamedAndExitsNonZero) {
  struct Case {
    const char* file;
    std::vector<std::string> problems;
  };
  // Each entry of `problems` is one expected line, in order. In refused.json the adjacent literals
  // join into one text, so that case has two problems, not three.
  const std::vector<Case> cases = {
      {"wrong-type.json",
       {"slot_cash (items[0]): slots[1].weight: expected a number, found a text that is not a number"}},
      {"out-of-range.json", {"box_cash (items[0]): configs[1].weight: number out of range"}},
      {"truncated.json",
       {"turntable_cash (items[0]): not JSON: line 1, column 123: unexpected end of input; expected ']'"}},
      {"wrong-var-key.json", {"slot_cash (items[0]): no variable with var_key \"slot_cash\" (it has \"slot\")"}},
      {"misspelt.json",
       {"items[0].verison_id: an unknown member", "slot_cash (items[0]): slots[0].wieght: an unknown member"}},
      {"refused.json",
       {"slot_cash (items[0]): prize slots[0] (id \"1\") is refused: currencyCode \"GLOD\" is none of GOLD, "
        "LUCKY_SLOT, USD",
        "slot_cash (items[0]): prize slots[1] (id \"2\") is refused: amount -4000 is negative"}},
      {"not-json.json", {"not JSON: line 4, column 5: unexpected '{'; expected ']'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = Document(c.file);
    const Outcome outcome = RunCommand({"--strategy", path, "--players", "1"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "") << "nothing is played";
    std::string expected;
    for (const std::string& problem : c.problems) expected += "glorvin-sim: " + path + ": " + problem + "\n";
    // Comparing the whole error text also catches an extra problem, a missing one or a changed
    // order.
    EXPECT_EQ(outcome.err, expected);
  }
}

TEST(SimulatorCommand, UsageErrorsExitWithTwoAndAMissingFileWithOne) {
  // In turn: no arguments, an option without its value, a player count that is no number, an
  // unknown option, and a day count with no strategy named.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"--strategy"}, {"--players", "x", "--strategy", "builtin"}, {"--frobnicate", "1"}, {"--days", "2"}}) {
    const Outcome outcome = RunCommand(args);
    EXPECT_EQ(outcome.status, 2) << testing::PrintToString(args);
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(outcome.err.empty());
  }
  const Outcome missing = RunCommand({"--strategy", Document("no-such-document.json")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "glorvin-sim: cannot read " + Document("no-such-document.json") + "\n");
}

TEST(SimulatorCommand, TheBuiltInReportShowsThePrizesTheWheelsSpreadAndTheTokenLimitedSlot) {
  const Outcome outcome = RunCommand({"--strategy", "builtin", "--players", "2", "--play-seconds", "3000"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string& report = outcome.out;
  const std::string dead = LineStarting(report, "    slots[5] id 6 ");
  EXPECT_NE(dead.find(" 0.0000 "), std::string::npos) << dead;
  EXPECT_TRUE(dead.ends_with("never drawn")) << dead;
  // 61 of 98 draws is 0.62245, printed to four decimals.
  EXPECT_TRUE(LineStarting(report, "    slots[0] id 1 ").find("0.6224") != std::string::npos);
  // The mean is 2300 coins a spin. The 80000-coin prize gains or loses one draw in 1000 with its
  // place in the order, which is 80 coins either way.
  EXPECT_EQ(LineStarting(report, "    over wheel orders"),
            "    over wheel orders                   2220.0000 to 2380.0000");
  EXPECT_NE(LineStarting(report, "  token plays/day "), "");
  EXPECT_NE(LineStarting(report, "  token plays/day (unlimited) "), "");
  EXPECT_NE(LineStarting(report, "  coins/player-day (unlimited) "), "");
  EXPECT_NE(LineStarting(report, "  tokens earned/day "), "");
  EXPECT_NE(report.find("The game server deals the scratch cards"), std::string::npos);
  EXPECT_NE(report.find("The game server runs the treasure box"), std::string::npos);
  EXPECT_NE(LineStarting(report, "    configs[9] id 10 ").find("0.0010-0.0030"), std::string::npos)
      << "the wheel's chances over its orders";
}

}  // namespace
}  // namespace glorvin
