#include "support/TestRuntime.h"

#include "platform/headless/SilentAudioDevice.h"

namespace glorvin::test {

TestRuntime::TestRuntime(uint64_t seed) : TestRuntime(seed, nullptr) {}

TestRuntime::TestRuntime(uint64_t seed, std::unique_ptr<Settings> settings) {
  clock_ = &runtime_.Install<Clock>(std::make_unique<ManualClock>());
  if (settings) {
    settings_ = nullptr;
    runtime_.Install<Settings>(std::move(settings));
  } else {
    settings_ = &runtime_.Install<Settings>(std::make_unique<MemorySettings>());
  }
  host_ = &runtime_.Install<Host>(std::make_unique<RecordingHost>());
  runtime_.Install<Random>(std::make_unique<Random>(seed));
  // Sound plays nowhere unless a test installs a device of its own.
  runtime_.SetFallback<AudioDevice>([](Runtime&) { return std::make_unique<SilentAudioDevice>(); });
  Log& log = runtime_.Get<Log>();
  log.SetEchoErrors(false);
  logConnection_ = log.onMessage.Connect([this](LogLevel level, const std::string& text) {
    (level == LogLevel::Error ? errors : debugLines).push_back(text);
  });
  // The first frame only starts the frame clock.
  runtime_.Frame();
}

void TestRuntime::Step(double seconds) {
  clock_->Advance(seconds);
  runtime_.Frame();
}

void TestRuntime::Run(double seconds, double frameSeconds) {
  double done = 0;
  while (done + 1e-9 < seconds) {
    const double step = std::min(frameSeconds, seconds - done);
    Step(step);
    done += step;
  }
}

}  // namespace glorvin::test
