#include "FramePace.h"

#include <algorithm>

#include "anim/TweenManager.h"
#include "base/Runtime.h"
#include "platform/HttpClient.h"
#include "platform/InputQueue.h"

namespace glorvin {

void FramePace::AfterFrame(double now) {
  bool busy = !started_;
  started_ = true;
  if (const InputQueue* input = runtime_.Find<InputQueue>()) {
    busy |= input->Received() != inputSeen_ || input->AnyPointerDown();
    inputSeen_ = input->Received();
  }
  if (const TweenManager* tweens = runtime_.Find<TweenManager>()) busy |= tweens->AnyMoving();
  if (const HttpClient* http = runtime_.Find<HttpClient>()) busy |= http->InFlight() > 0;
  if (busy) lastBusy_ = now;
  resting_ = now - lastBusy_ >= options_.restAfterSeconds;
}

double FramePace::Period(double framesPerSecond) const {
  const double full = 1.0 / framesPerSecond;
  if (!resting_ || options_.restingFramesPerSecond <= 0) return full;
  return std::max(full, 1.0 / options_.restingFramesPerSecond);
}

}  // namespace glorvin
