#pragma once
// The busy overlay (LoadingView) over the screen while the economy waits on the servers
// (BusyEvents): the day rolling over, the server clock read again on return. Waits may overlap;
// the overlay goes once the last of them has ended. Made once per runtime by UIModule.

#include "base/Signal.h"

namespace glorvin {

class Runtime;

class BusyOverlay {
 public:
  explicit BusyOverlay(Runtime& runtime);
  BusyOverlay(const BusyOverlay&) = delete;
  BusyOverlay& operator=(const BusyOverlay&) = delete;

  int Waits() const { return waits_; }

 private:
  void Started();
  void Ended();

  Runtime& runtime_;
  int waits_ = 0;
  Connection started_;
  Connection ended_;
};

}  // namespace glorvin
