#pragma once
// The session's day as the economy moves it on: told once the session has gone to the next server
// day (GotoTomorrow, after its strategy request answered, whatever the answer), so screens that
// keep a day's state look again.

#include "base/Signal.h"

namespace glorvin {

class DayEvents {
 public:
  Signal<> onNextDay;
};

}  // namespace glorvin
