// The scratch cards' theme bag: what a look ahead shows is what the cards then draw, and looking
// ahead (into the next round too) leaves the order of the draws as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "games/scratch/ThemeBag.h"
#include "net/DataScript.h"
#include "support/TestRuntime.h"

namespace glorvin::test {
namespace {

constexpr int DRAWS = 27;

std::vector<int32_t> DrawsWithoutPeeking() {
  TestRuntime rt;
  ThemeBag& bag = rt.runtime().Get<ThemeBag>();
  std::vector<int32_t> drawn;
  for (int i = 0; i < DRAWS; ++i) drawn.push_back(bag.Draw());
  return drawn;
}

TEST(ThemeBag, WhatAPeekShowsIsWhatTheNextDrawsGiveAndTheOrderStaysAsItWas) {
  const std::vector<int32_t> plain = DrawsWithoutPeeking();
  // How far to look before each draw: none, the two cards, and far enough to reach into the
  // next round (and past it) at any point of the current one.
  struct Case {
    const char* name;
    size_t look;
  };
  for (const Case c : {Case{"one", 1}, Case{"two", 2}, Case{"a round", 10}, Case{"beyond a round", 14}}) {
    SCOPED_TRACE(c.name);
    TestRuntime rt;
    ThemeBag& bag = rt.runtime().Get<ThemeBag>();
    std::vector<int32_t> drawn;
    std::vector<std::vector<int32_t>> peeks;
    for (int i = 0; i < DRAWS; ++i) {
      peeks.push_back(bag.Peek(c.look));
      // Looking twice gives the same answer: a peek draws nothing.
      EXPECT_EQ(bag.Peek(c.look), peeks.back());
      drawn.push_back(bag.Draw());
      EXPECT_EQ(rt.runtime().Get<DataScript>().RandomNum, drawn.back());
    }
    EXPECT_EQ(drawn, plain);
    for (size_t i = 0; i < peeks.size(); ++i) {
      const std::vector<int32_t>& peek = peeks[i];
      ASSERT_FALSE(peek.empty());
      EXPECT_LE(peek.size(), c.look);
      const size_t known = std::min(peek.size(), drawn.size() - i);
      EXPECT_EQ(std::vector<int32_t>(peek.begin(), peek.begin() + known),
                std::vector<int32_t>(drawn.begin() + i, drawn.begin() + i + known))
          << "peek before draw " << i;
    }
  }
}

TEST(ThemeBag, EveryRoundOfTenGivesEachThemeOnceAcrossALookAhead) {
  TestRuntime rt;
  ThemeBag& bag = rt.runtime().Get<ThemeBag>();
  DataScript& data = rt.runtime().Get<DataScript>();
  // The session drew the first theme of its first round when it started.
  std::vector<int32_t> drawn{data.RandomNum};
  ASSERT_EQ(bag.Peek(15).size(), 15u);
  for (int i = 0; i < 29; ++i) {
    if (i % 4 == 0) (void)bag.Peek(12);
    drawn.push_back(bag.Draw());
  }
  for (size_t round = 0; round < 3; ++round) {
    std::vector<int32_t> themes(drawn.begin() + round * 10, drawn.begin() + round * 10 + 10);
    std::sort(themes.begin(), themes.end());
    EXPECT_THAT(themes, ::testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)) << "round " << round;
  }
  EXPECT_TRUE(bag.Peek(0).empty());
}

}  // namespace
}  // namespace glorvin::test
