/*
 * Collects one value, or one total with its plays, per player-day and gives the mean and standard
 * error on request, 0 when there is too little to go on.
 */
#include "sim/Statistics.h"

#include <cmath>
#include <numeric>

namespace glorvin {

void DayMean::Add(double value) {
  ++count_;
  const double delta = value - mean_;
  mean_ += delta / static_cast<double>(count_);
  // Uses the old and the new mean, so no values need storing: 1 and 3 give a mean of 2, an m2_ of
  // 2 and an error of 1.
  m2_ += delta * (value - mean_);
}

double DayMean::StandardError() const {
  if (count_ < 2) return 0;
  return std::sqrt(m2_ / static_cast<double>(count_ - 1) / static_cast<double>(count_));
}

void PerPlayMean::Add(double total, double plays) {
  totals_.push_back(total);
  plays_.push_back(plays);
}

double PerPlayMean::Mean() const {
  const double plays = std::accumulate(plays_.begin(), plays_.end(), 0.0);
  return plays > 0 ? std::accumulate(totals_.begin(), totals_.end(), 0.0) / plays : 0;
}

double PerPlayMean::StandardError() const {
  const size_t days = totals_.size();
  const double plays = std::accumulate(plays_.begin(), plays_.end(), 0.0);
  if (days < 2 || plays <= 0) return 0;
  const double ratio = Mean();
  double squares = 0;
  for (size_t i = 0; i < days; ++i) {
    // The day's distance from what the overall ratio predicts for its plays.
    const double residual = totals_[i] - ratio * plays_[i];
    squares += residual * residual;
  }
  const double n = static_cast<double>(days);
  return std::sqrt(squares / (n * (n - 1))) / (plays / n);
}

}  // namespace glorvin
