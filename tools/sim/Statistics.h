#pragma once
// Means and standard errors over player-days. The player-day is what repeats independently: the
// plays of one day share the wheel's order, the deck's rolls and the token wallet, so a spread
// taken over plays would understate the error of every figure those shared draws move.

#include <cstdint>
#include <vector>

namespace glorvin {

// A figure per player-day (plays, coins per day, ...).
class DayMean {
 public:
  void Add(double value);
  double Mean() const { return mean_; }
  double StandardError() const;

 private:
  int64_t count_ = 0;
  double mean_ = 0;
  double m2_ = 0;
};

// A figure per play, from each player-day's total and its number of plays: the ratio of the sums,
// and its standard error from the player-days' deviations from that ratio.
class PerPlayMean {
 public:
  void Add(double total, double plays);
  double Mean() const;
  double StandardError() const;

 private:
  std::vector<double> totals_;
  std::vector<double> plays_;
};

}  // namespace glorvin
