#pragma once
// The timeline of one tween: tweeners placed at start times, repeated over loops, with an ease
// over the time of one loop. It owns the playhead. Moving it forwards runs each loop ("leg") in
// turn; a Restart loop begins by putting the start values back, a Yoyo loop plays the timeline
// backwards on every second leg. A position exactly at the end of a leg stays in that leg, so the
// end state of every loop is shown before the next loop begins.
//
// Events (onStart once, onUpdate after every move, onStepComplete per finished leg, onComplete at
// the end of the last leg) fire only when the move asks for callbacks.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "anim/Ease.h"
#include "anim/Tweener.h"

namespace glorvin {

enum class LoopType { Restart, Yoyo };

class TweenTimeline {
 public:
  TweenTimeline() = default;
  TweenTimeline(const TweenTimeline&) = delete;
  TweenTimeline& operator=(const TweenTimeline&) = delete;

  // Places `tweener` at `start` seconds.
  void Add(double start, std::unique_ptr<Tweener> tweener);
  // One loop's length: the latest end of any tweener.
  double Duration() const { return duration_; }
  // Every loop together; infinite with endless loops.
  double FullDuration() const;
  // Where the tweener added last starts (a Join goes there).
  double LastStart() const { return lastStart_; }
  size_t Size() const { return clips_.size(); }

  // loops < 0 is endless, 0 counts as 1.
  void SetLoops(int loops, LoopType type);
  int Loops() const { return loops_; }
  LoopType GetLoopType() const { return loopType_; }
  void SetEase(Ease ease, double overshoot, double period);

  // Total time played, 0..FullDuration().
  double Position() const { return static_cast<double>(leg_) * duration_ + legPos_; }
  // Moves the playhead to `target` (clamped). `forward` matters only to a timeline of no length,
  // which flips between its start and its end.
  void GotoTotal(double target, bool forward, bool callbacks);
  // Straight to the end of the last loop without callbacks (nothing with endless loops).
  void Finish();
  // Back to the start with the start values put back; the next forward move begins afresh.
  void Reset();
  bool IsComplete() const { return complete_; }
  int64_t CompletedLegs() const { return completedLegs_; }

  // Stops every further change, also in nested timelines sharing the flag.
  void Halt() { halted_ = true; }
  void AttachHalt(const bool* halted);

  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;

 private:
  struct Clip {
    double start;
    std::unique_ptr<Tweener> tweener;
  };

  bool Halted() const { return halted_ || (haltFlag_ && *haltFlag_); }
  bool IsLastLeg() const { return loops_ >= 0 && leg_ >= loops_ - 1; }
  void MoveForward(double delta, bool callbacks);
  void MoveBackward(double delta, bool callbacks);
  void GotoZeroLength(bool forward, bool callbacks);
  void ApplyLeg(double legTime, bool callbacks);
  void SeekClips(double from, double to, bool callbacks);
  void ResetClips();
  void FastForwardClips();
  bool Fire(const std::function<void()>& event) const;

  std::vector<Clip> clips_;
  double duration_ = 0;
  double lastStart_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::Linear;
  double overshoot_ = DEFAULT_OVERSHOOT;
  double period_ = 0;

  int64_t leg_ = 0;
  double legPos_ = 0;     // time into the current leg, before mirroring and easing
  double lastTime_ = -1;  // timeline time last applied; negative: before the start
  bool started_ = false;
  bool complete_ = false;
  bool zeroApplied_ = false;
  int64_t completedLegs_ = 0;

  bool halted_ = false;
  const bool* haltFlag_ = nullptr;
};

}  // namespace glorvin
