#include "ui/SpriteWarmUp.h"

#include <algorithm>

#include "platform/HttpClient.h"
#include "platform/Runtime.h"
#include "platform/scene/Node.h"
#include "ui/LazyImage.h"

namespace glorvin {

SpriteWarmUp::SpriteWarmUp(Runtime& runtime)
    : runtime_(runtime), stage_(runtime.OnFrame(FrameStage::Scheduler, [this] { Step(); })) {}

void SpriteWarmUp::Add(LazyImage& image) { queue_.emplace_back(&image); }

size_t SpriteWarmUp::Pending() const {
  return static_cast<size_t>(std::count_if(queue_.begin(), queue_.end(), [](const ComponentRef<LazyImage>& ref) {
    return ref && !ref->IsPainted();
  }));
}

void SpriteWarmUp::Step() {
  std::erase_if(queue_, [](const ComponentRef<LazyImage>& ref) { return !ref || ref->IsPainted(); });
  // The frame the first images arrive in is drawn with their stand-ins: it is the first frame.
  if (!queue_.empty() && !started_) {
    started_ = true;
    return;
  }
  if (queue_.empty()) {
    waited_ = 0;
    return;
  }
  const HttpClient* http = runtime_.Find<HttpClient>();
  if (http && http->InFlight() > 0 && ++waited_ < MAX_WAIT_FRAMES) return;
  waited_ = 0;
  // Shown images first, then those fetched ahead, each group in the order they came.
  std::stable_partition(queue_.begin(), queue_.end(),
                        [](const ComponentRef<LazyImage>& ref) { return ref->GetNode().ActiveInHierarchy(); });
  int painted = 0;
  for (const ComponentRef<LazyImage>& ref : queue_) {
    LazyImage* image = ref.Get();
    if (!image->IsWanted()) continue;
    // A sprite painted already (by another image) costs nothing.
    const bool fresh = !IsPainted(image->sprite);
    image->Paint();
    if (fresh && ++painted >= PER_FRAME) break;
  }
}

}  // namespace glorvin
