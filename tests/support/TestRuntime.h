#pragma once
// A fresh runtime for one test: manual clock, fixed seed, in-memory settings, recording host and
// a log whose lines are kept for assertions. Thrown away at the end of the test.

#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "platform/Host.h"
#include "platform/MemorySettings.h"

namespace glorvin::test {

class TestRuntime {
 public:
  explicit TestRuntime(uint64_t seed = 12345);
  // With a settings store of the test's own (one that outlives this runtime, say) in place of the
  // in-memory one; settings() is then not to be called.
  TestRuntime(uint64_t seed, std::unique_ptr<Settings> settings);

  Runtime& runtime() { return runtime_; }
  ManualClock& clock() { return *clock_; }
  MemorySettings& settings() { return *settings_; }
  RecordingHost& host() { return *host_; }
  Log& log() { return runtime_.Get<Log>(); }

  // Advances the clock by `seconds` and runs one frame.
  void Step(double seconds = 1.0 / 30.0);
  // Runs frames of `frameSeconds` until `seconds` have passed.
  void Run(double seconds, double frameSeconds = 1.0 / 30.0);

  std::vector<std::string> errors;
  std::vector<std::string> debugLines;

 private:
  Runtime runtime_;
  ManualClock* clock_;
  MemorySettings* settings_;
  RecordingHost* host_;
  Connection logConnection_;
};

}  // namespace glorvin::test
