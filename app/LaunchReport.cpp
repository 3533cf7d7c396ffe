#include "LaunchReport.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "base/Runtime.h"
#include "scene/Scene.h"
#include "ui/UICanvas.h"
#include "ui/main/MainUI.h"

namespace glorvin {

LaunchReport::LaunchReport(Runtime& runtime, int fd, std::function<uint64_t()> drawnFrames)
    : fd_(fd), drawnFrames_(std::move(drawnFrames)) {
  watch_ = runtime.OnFrame(FrameStage::EndOfFrame, [this, &runtime] {
    if (!firstFrame_ && drawnFrames_() > 0) {
      firstFrame_ = true;
      Write("first-frame");
    }
    if (firstFrame_ && !mainScreen_ && MainUI::ins() && !runtime.Get<Scene>().RootCanvas().Find("LoadingUI")) {
      mainScreen_ = true;
      Write("main-screen");
      watch_.Disconnect();
    }
  });
}

int64_t LaunchReport::MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void LaunchReport::Write(const char* moment) const {
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%s %lld\n", moment, static_cast<long long>(MonotonicNanoseconds()));
  if (n > 0) (void)!write(fd_, line, static_cast<size_t>(n));
}

}  // namespace glorvin
