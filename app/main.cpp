#include <cstdio>

#include "platform/Clock.h"
#include "platform/Runtime.h"

int main() {
  glorvin::Runtime runtime;
  runtime.Install<glorvin::Clock>(std::make_unique<glorvin::SystemClock>());
  runtime.Frame();
  std::printf("glorvin: runtime up, %llu frame(s)\n", static_cast<unsigned long long>(runtime.FrameCount()));
  return 0;
}
