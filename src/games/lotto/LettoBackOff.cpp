/*
 * Doubles the wait up to the cap: 1, 2, 4, 8, 16, 30.
 */
#include "games/lotto/LettoBackOff.h"

#include <algorithm>

namespace glorvin {

double LettoBackOff::Next() {
  const double wait = next_;
  next_ = std::min(next_ * 2, LONGEST);
  return wait;
}

}  // namespace glorvin
