#include "anim/TweenTimeline.h"

#include <algorithm>
#include <limits>

namespace glorvin {

namespace {

// Frame steps are sums of doubles: ten steps of 0.1 s must end a 1 s leg, not leave 1e-16 of it.
constexpr double TIME_EPSILON = 1e-9;
// Lies before every tweener, so the first forward move touches those that start at 0.
constexpr double BEFORE_START = -1;
// A tiny leg under endless loops must not stall the frame: the rest of a long step is dropped.
constexpr int MAX_LEGS_PER_MOVE = 1000;

}  // namespace

void TweenTimeline::Add(double start, std::unique_ptr<Tweener> tweener) {
  if (!tweener) return;
  if (!(start > 0)) start = 0;
  tweener->AttachHalt(haltFlag_ ? haltFlag_ : &halted_);
  const double end = start + tweener->Duration();
  // Kept ordered by start; equal starts keep the order they were added in.
  auto at =
      std::upper_bound(clips_.begin(), clips_.end(), start, [](double s, const Clip& clip) { return s < clip.start; });
  clips_.insert(at, Clip{start, std::move(tweener)});
  duration_ = std::max(duration_, end);
  lastStart_ = start;
}

double TweenTimeline::FullDuration() const {
  if (duration_ <= 0) return 0;
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return duration_ * loops_;
}

void TweenTimeline::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
}

void TweenTimeline::SetEase(Ease ease, double overshoot, double period) {
  ease_ = ease;
  overshoot_ = overshoot;
  period_ = period;
}

void TweenTimeline::AttachHalt(const bool* halted) {
  haltFlag_ = halted;
  for (auto& clip : clips_) clip.tweener->AttachHalt(halted);
}

bool TweenTimeline::Fire(const std::function<void()>& event) const {
  if (event) event();
  return !Halted();
}

void TweenTimeline::GotoTotal(double target, bool forward, bool callbacks) {
  if (Halted()) return;
  if (duration_ <= 0) {
    GotoZeroLength(forward, callbacks);
    return;
  }
  const double full = FullDuration();
  if (!(target > 0)) target = 0;
  if (target > full) target = full;
  const double delta = target - Position();
  if (delta > 0 || (!started_ && forward)) {
    MoveForward(std::max(delta, 0.0), callbacks);
  } else if (delta < 0) {
    MoveBackward(-delta, callbacks);
  }
}

void TweenTimeline::MoveForward(double delta, bool callbacks) {
  if (!started_) {
    started_ = true;
    if (callbacks && !Fire(onStart)) return;
  }
  int64_t finishedLegs = 0;
  bool finished = false;
  for (int legs = 0; legs < MAX_LEGS_PER_MOVE; ++legs) {
    double room = duration_ - legPos_;
    if (room <= 0) {
      if (IsLastLeg() || delta <= TIME_EPSILON) break;
      ++leg_;
      legPos_ = 0;
      if (loopType_ == LoopType::Restart) {
        ResetClips();
        lastTime_ = BEFORE_START;
      }
      if (Halted()) return;
      room = duration_;
    }
    double goal;
    if (delta + TIME_EPSILON >= room) {
      goal = duration_;
      delta = std::max(delta - room, 0.0);
    } else {
      goal = legPos_ + delta;
      delta = 0;
    }
    ApplyLeg(goal, callbacks);
    legPos_ = goal;
    if (Halted()) return;
    if (legPos_ >= duration_) {
      ++finishedLegs;
      ++completedLegs_;
      if (IsLastLeg()) {
        finished = true;
        break;
      }
    }
    if (delta <= 0) break;
  }
  if (finished) complete_ = true;
  if (!callbacks) return;
  if (!Fire(onUpdate)) return;
  for (int64_t i = 0; i < finishedLegs; ++i) {
    if (!Fire(onStepComplete)) return;
  }
  if (finished) Fire(onComplete);
}

void TweenTimeline::MoveBackward(double delta, bool callbacks) {
  complete_ = false;
  for (int legs = 0; legs < MAX_LEGS_PER_MOVE; ++legs) {
    if (legPos_ <= 0) {
      if (leg_ == 0 || delta <= TIME_EPSILON) break;
      --leg_;
      legPos_ = duration_;
      if (loopType_ == LoopType::Restart) {
        // Entering the end of the previous pass from the start of this one.
        FastForwardClips();
        lastTime_ = duration_ + 1;
      }
      if (Halted()) return;
    }
    double goal;
    if (delta + TIME_EPSILON >= legPos_) {
      delta = std::max(delta - legPos_, 0.0);
      goal = 0;
    } else {
      goal = legPos_ - delta;
      delta = 0;
    }
    ApplyLeg(goal, callbacks);
    legPos_ = goal;
    if (Halted()) return;
    if (delta <= 0) break;
  }
  if (callbacks) Fire(onUpdate);
}

void TweenTimeline::GotoZeroLength(bool forward, bool callbacks) {
  if (forward) {
    if (zeroApplied_) return;
    zeroApplied_ = true;
    if (!started_) {
      started_ = true;
      if (callbacks && !Fire(onStart)) return;
    }
    SeekClips(BEFORE_START, 0, callbacks);
    if (Halted()) return;
    complete_ = true;
    ++completedLegs_;
    if (callbacks && Fire(onUpdate) && Fire(onStepComplete)) Fire(onComplete);
  } else if (zeroApplied_) {
    zeroApplied_ = false;
    complete_ = false;
    ResetClips();
  }
}

void TweenTimeline::ApplyLeg(double legTime, bool callbacks) {
  double t = legTime;
  if (loopType_ == LoopType::Yoyo && (leg_ % 2) != 0) t = duration_ - legTime;
  if (ease_ != Ease::Linear) t = duration_ * EaseValue(ease_, t / duration_, overshoot_, period_);
  const double previous = lastTime_;
  lastTime_ = t;
  SeekClips(previous, t, callbacks);
}

void TweenTimeline::SeekClips(double from, double to, bool callbacks) {
  // Indexed, not iterated: a callback may add tweeners to this timeline.
  if (to >= from) {
    for (size_t i = 0; i < clips_.size(); ++i) {
      const double start = clips_[i].start;
      const double length = clips_[i].tweener->Duration();
      // Touched: the move ends at or past its start and began before its end.
      if (to >= start && from < start + length) {
        clips_[i].tweener->Seek(std::clamp(to - start, 0.0, length), true, callbacks);
      }
      if (Halted()) return;
    }
  } else {
    for (size_t i = clips_.size(); i-- > 0;) {
      const double start = clips_[i].start;
      const double length = clips_[i].tweener->Duration();
      if (to <= start + length && from > start) {
        clips_[i].tweener->Seek(std::clamp(to - start, 0.0, length), false, callbacks);
      }
      if (Halted()) return;
    }
  }
}

void TweenTimeline::Finish() {
  if (Halted()) return;
  if (duration_ <= 0) {
    GotoZeroLength(true, false);
    return;
  }
  if (loops_ < 0) return;
  started_ = true;
  const int64_t last = loops_ - 1;
  if (leg_ < last) {
    // Loops in between change nothing that lasts: close this leg, stand at the last one's start.
    ApplyLeg(duration_, false);
    leg_ = last;
    legPos_ = 0;
    if (loopType_ == LoopType::Restart) {
      ResetClips();
      lastTime_ = BEFORE_START;
    } else {
      const double start = (last % 2) != 0 ? duration_ : 0;
      SeekClips(lastTime_, start, false);
      lastTime_ = start;
    }
    if (Halted()) return;
  }
  MoveForward(duration_ - legPos_, false);
}

void TweenTimeline::ResetClips() {
  // Latest first, so where two tweeners drive one value the earliest start value wins.
  for (size_t i = clips_.size(); i-- > 0;) clips_[i].tweener->Reset();
}

void TweenTimeline::FastForwardClips() {
  for (size_t i = 0; i < clips_.size(); ++i) {
    clips_[i].tweener->Seek(clips_[i].tweener->Duration(), true, false);
  }
}

void TweenTimeline::Reset() {
  ResetClips();
  leg_ = 0;
  legPos_ = 0;
  lastTime_ = BEFORE_START;
  complete_ = false;
  zeroApplied_ = false;
  completedLegs_ = 0;
}

}  // namespace glorvin
