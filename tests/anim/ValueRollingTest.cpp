/*
 * Runs number tweens frame by frame on a test runtime and records what the callback receives.
 * NumberRolling only registers a tween with the manager; the calls come later, when Run or Step
 * advances the frames. The tests therefore start a roll, advance time and then inspect the
 * recorded values.
 */
#include "anim/ValueRolling.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "anim/TweenManager.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

using ::testing::ElementsAre;

class ValueRollingTest : public ::testing::Test {
 protected:
  // Declared before tweens, whose initializer reads it: members are built in declaration order.
  test::TestRuntime t;
  TweenManager& tweens = t.runtime().Get<TweenManager>();
};

struct IntCase {
  int from;
  int to;
};

TEST_F(ValueRollingTest, TheIntFormCountsMonotonicallyAndEndsExactlyOnItsTarget) {
  const IntCase cases[] = {{0, 100}, {100, 0}, {-7, 1234567}, {5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    std::vector<int> seen;
    NumberRolling(tweens, c.from, c.to, 1.0, [&](int v) { seen.push_back(v); });
    // Runs half a second past the end, so a callback made after the tween finished would raise the
    // count above 30.
    t.Run(1.5);
    ASSERT_EQ(seen.size(), 30u);  // one call per frame of the second, none after
    EXPECT_EQ(seen.back(), c.to);
    for (size_t i = 1; i < seen.size(); ++i) {
      if (c.to > c.from) {
        EXPECT_GT(seen[i], seen[i - 1]) << i;
      } else if (c.to < c.from) {
        EXPECT_LT(seen[i], seen[i - 1]) << i;
      } else {
        EXPECT_EQ(seen[i], c.to);
      }
    }
  }
}

TEST_F(ValueRollingTest, TheIntFormRoundsToTheNearestInteger) {
  std::vector<int> seen;
  NumberRolling(tweens, 0, 3, 1.0, [&](int v) { seen.push_back(v); });
  // Each frame adds 3 * 0.125 = 0.375; the exact half 1.5 is expected as 2.
  t.Run(1.0, 0.125);  // 0.375, 0.75, 1.125, 1.5, 1.875, 2.25, 2.625, 3
  EXPECT_THAT(seen, ElementsAre(0, 1, 1, 2, 2, 2, 3, 3));
}

TEST_F(ValueRollingTest, TheFloatFormIsLinearAndEndsExactlyOnItsTarget) {
  std::vector<float> seen;
  NumberRolling(tweens, 0.1f, 0.7f, 0.5, [&](float v) { seen.push_back(v); });
  t.Run(1.0, 0.125);
  ASSERT_EQ(seen.size(), 4u);
  // One 0.125 s frame is a quarter of the duration: 0.1 + 0.6 / 4 = 0.25.
  EXPECT_NEAR(seen[0], 0.25f, 1e-6);
  EXPECT_NEAR(seen[1], 0.4f, 1e-6);
  EXPECT_NEAR(seen[2], 0.55f, 1e-6);
  EXPECT_EQ(seen[3], 0.7f);
}

TEST_F(ValueRollingTest, ItReturnsAtOnceAndCanBeStopped) {
  int calls = 0;
  Tween rolling = NumberRolling(tweens, 0, 10, 1.0, [&](int) { ++calls; });
  EXPECT_EQ(calls, 0);
  t.Step(0.25);
  rolling.Kill();
  t.Run(1.0);
  // The single call is the frame before Kill.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace glorvin
