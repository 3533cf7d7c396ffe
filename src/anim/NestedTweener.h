#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "anim/TweenTimeline.h"
#include "anim/Tweener.h"

namespace glorvin {

// A whole tween placed inside a sequence: its own tweeners, loops and ease, after its own delay.
// Endless loops cannot nest; they count as one.
class NestedTweener final : public Tweener {
 public:
  NestedTweener(std::unique_ptr<TweenTimeline> timeline, double delay)
      : timeline_(std::move(timeline)), delay_(delay > 0 ? delay : 0) {
    if (timeline_->Loops() < 0) timeline_->SetLoops(1, timeline_->GetLoopType());
  }

  double Duration() const override { return delay_ + timeline_->FullDuration(); }
  void Seek(double time, bool forward, bool callbacks) override {
    const double local = time - delay_;
    if (local < 0 && forward) return;
    timeline_->GotoTotal(std::max(local, 0.0), forward, callbacks);
  }
  void Reset() override { timeline_->Reset(); }
  void AttachHalt(const bool* halted) override { timeline_->AttachHalt(halted); }

 private:
  std::unique_ptr<TweenTimeline> timeline_;
  double delay_;
};

}  // namespace glorvin
