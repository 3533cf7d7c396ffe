#pragma once
// The economy waiting on the servers while the player may not play: the day rolling over, the
// server clock read again on return. The view layer covers the screen between the two.

#include "base/Signal.h"

namespace glorvin {

class BusyEvents {
 public:
  Signal<> onBusyStarted;
  Signal<> onBusyEnded;
};

}  // namespace glorvin
