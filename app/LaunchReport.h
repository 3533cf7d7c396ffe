#pragma once
// For benchmarks that time a launch from exec: writes one line to a file descriptor at the end of
// the first frame that drew ("first-frame NS") and of the first frame on the main screen
// ("main-screen NS"), NS being CLOCK_MONOTONIC in nanoseconds, the clock the parent that exec'd
// the game reads as well.

#include <cstdint>
#include <functional>

#include "base/Signal.h"

namespace glorvin {

class Runtime;

class LaunchReport {
 public:
  // `drawnFrames` counts the frames the screen has drawn (and presented) so far.
  LaunchReport(Runtime& runtime, int fd, std::function<uint64_t()> drawnFrames);

  static int64_t MonotonicNanoseconds();

 private:
  void Write(const char* moment) const;

  int fd_;
  std::function<uint64_t()> drawnFrames_;
  bool firstFrame_ = false;
  bool mainScreen_ = false;
  Connection watch_;
};

}  // namespace glorvin
