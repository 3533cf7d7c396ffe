#pragma once
// What the strategy gateway tells the layers above it: a document was applied, so whatever is
// built from the strategies in force is built again.

#include "base/Signal.h"

namespace glorvin {

class StrategyEvents {
 public:
  // After every document, accepted or not, once each of its items has been applied.
  Signal<> onApplied;
};

}  // namespace glorvin
