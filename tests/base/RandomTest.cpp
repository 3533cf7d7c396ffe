/*
 * Checks the random source by its properties rather than by fixed values: repeatability for a
 * seed, bounds, coverage, even spread and the form of its identifiers. The generators have fixed
 * seeds, so a run can be repeated. Two further tests cover the log's message hook, including a
 * hook that itself logs.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Log.h"

namespace glorvin {
namespace {

TEST(Random, TheSameSeedRepeatsTheSameDraws) {
  Random a(42), b(42), c(43);
  std::vector<int32_t> da, db, dc;
  for (int i = 0; i < 50; ++i) {
    da.push_back(a.Range(0, 1000));
    db.push_back(b.Range(0, 1000));
    dc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
}

TEST(Random, RangesStayInsideTheirBoundsAndCoverThem) {
  Random r(7);
  struct Case {
    int32_t lo, hi;
  };
  for (const Case c : {Case{0, 1}, {0, 6}, {-3, 3}, {999990, 999999}, {INT32_MIN, INT32_MIN + 2}}) {
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const int32_t v = r.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    // Seeing as many different values as the range holds proves that each was drawn: -3 to 3 holds
    // six, as the upper bound is left out. The subtraction is done in 64 bits so that distant
    // bounds cannot overflow.
    EXPECT_EQ(seen.size(), static_cast<size_t>(int64_t{c.hi} - c.lo)) << c.lo << ".." << c.hi;
  }
  EXPECT_EQ(r.Range(5, 5), 5) << "an empty range answers its lower bound";
  EXPECT_EQ(r.Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    const float f = r.Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    // The float range may return its upper end, unlike the integer range and Value().
    ASSERT_LE(f, 1.5f);
    const double d = r.Value();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
}

TEST(Random, DrawsAreNotBiasedTowardsSmallValues) {
  Random r(99);
  std::map<int32_t, int> counts;
  const int n = 60000;
  for (int i = 0; i < n; ++i) ++counts[r.Range(0, 3)];
  // Each of the three values should come about 20000 times, give or take 600, roughly five
  // standard deviations. A value never drawn has no entry here, but then one of the others would
  // reach 30000 and fail.
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, n / 3, n / 100) << value;
}

TEST(Random, UuidsHaveTheVersionFourForm) {
  Random r(1);
  const std::string u = r.Uuid();
  ASSERT_EQ(u.size(), 36u);
  EXPECT_EQ(u[8], '-');
  EXPECT_EQ(u[14], '4');
  // The top two bits of this digit are fixed at binary 10, which leaves 8, 9, a and b.
  EXPECT_TRUE(u[19] == '8' || u[19] == '9' || u[19] == 'a' || u[19] == 'b');
  EXPECT_NE(u, r.Uuid());
}

TEST(Log, EveryLineReachesTheHookWithItsLevel) {
  Log log;
  log.SetEchoErrors(false);
  std::vector<std::pair<LogLevel, std::string>> seen;
  Connection c =
      log.onMessage.Connect([&](LogLevel level, const std::string& text) { seen.emplace_back(level, text); });
  log.Debug("Enter ScratchGame");
  log.Error("boom");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<LogLevel, std::string>{LogLevel::Debug, "Enter ScratchGame"}));
  EXPECT_EQ(seen[1], (std::pair<LogLevel, std::string>{LogLevel::Error, "boom"}));
}

TEST(Log, AHookThatLogsDoesNotRecurseForever) {
  Log log;
  log.SetEchoErrors(false);
  int calls = 0;
  Connection c = log.onMessage.Connect([&](LogLevel, const std::string&) {
    ++calls;
    log.Error("again");
  });
  log.Error("first");
  // The bound is loose on purpose: it requires the nesting to stop, not to stop at a certain
  // depth.
  EXPECT_LT(calls, 10);
}

}  // namespace
}  // namespace glorvin
