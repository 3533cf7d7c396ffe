// Standard errors over player-days: plays that share a day's draws count as one unit, not as many.

#include "sim/Statistics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glorvin {
namespace {

TEST(Statistics, APerPlayFigureVariesAsItsDaysDo) {
  // Two days of ten plays each: all of one day's plays pay 1, none of the other's (one shared draw
  // decides a day). As twenty independent plays the error would be 0.11; as two days it is 0.5.
  PerPlayMean perPlay;
  perPlay.Add(10, 10);
  perPlay.Add(0, 10);
  EXPECT_DOUBLE_EQ(perPlay.Mean(), 0.5);
  EXPECT_DOUBLE_EQ(perPlay.StandardError(), 0.5);

  // Days of different lengths weigh by their plays; days whose plays pay alike add no error.
  PerPlayMean steady;
  steady.Add(30, 10);
  steady.Add(60, 20);
  steady.Add(15, 5);
  EXPECT_DOUBLE_EQ(steady.Mean(), 3);
  EXPECT_DOUBLE_EQ(steady.StandardError(), 0);

  PerPlayMean one;
  one.Add(4, 2);
  EXPECT_DOUBLE_EQ(one.Mean(), 2);
  EXPECT_EQ(one.StandardError(), 0) << "one day tells nothing of the spread";
  EXPECT_EQ(PerPlayMean().Mean(), 0);
}

TEST(Statistics, ADayFigureIsTheMeanOfItsDays) {
  DayMean mean;
  for (double value : {2.0, 4.0, 6.0, 8.0}) mean.Add(value);
  EXPECT_DOUBLE_EQ(mean.Mean(), 5);
  EXPECT_NEAR(mean.StandardError(), std::sqrt(20.0 / 3 / 4), 1e-12);
}

}  // namespace
}  // namespace glorvin
