#pragma once
// The prize walk of the slot, the wheel and the box: prizes in list order, zero (and negative)
// weights skipped, a running sum of the others; the first prize whose running sum is greater
// than or equal to the draw wins. The draw is uniform over [0, sum of weights), so the first
// non-zero prize takes one draw more than its weight and the last one draw less.
//
// Sums and draws are 64-bit: two weights of 2^30 already pass what a 32-bit draw can cover.

#include <cstdint>
#include <vector>

namespace glorvin {

struct WeightedDraw {
  template <class T, class Weight>
  static int64_t Sum(const std::vector<T>& items, Weight weight) {
    int64_t sum = 0;
    for (const T& item : items) {
      if (weight(item) > 0) sum += weight(item);
    }
    return sum;
  }

  // The winning prize, or null when no prize has a positive weight.
  template <class T, class Weight>
  static const T* Pick(const std::vector<T>& items, Weight weight, int64_t draw) {
    int64_t sum = 0;
    for (const T& item : items) {
      if (weight(item) <= 0) continue;
      sum += weight(item);
      if (sum >= draw) return &item;
    }
    return nullptr;
  }
};

}  // namespace glorvin
