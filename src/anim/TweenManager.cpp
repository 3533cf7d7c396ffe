/*
 * Steps pooled tweens once per frame and carries out what handles ask for: completing, rewinding
 * and killing. Make fills a slot, Step hands frame time to Update, and Update moves the slot's
 * timeline and releases the tween at its end or on a throw. User code can re-enter the manager at
 * nearly every point, so the generation is compared after each callback that may have killed the
 * tween. Busy counts the nested calls; released slots wait in pendingFree_ until the outermost one
 * ends, which keeps entries and timelines valid while they are in use.
 */
#include "anim/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/Clock.h"
#include "base/ExceptionText.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

namespace {

// Absorbs rounding in summed frame times: ten frames of 0.1 s add up to slightly less than 1, yet
// must end a 1 s delay.
constexpr double TIME_EPSILON = 1e-9;
// Half a frame at 30 frames per second: how much short of its step a frame may leave an ambient loop.
constexpr double HALF_FULL_FRAME = 0.5 / 30;

}  // namespace

TweenManager::TweenManager(Runtime& runtime)
    : clock_(runtime.Get<Clock>()),
      log_(runtime.Get<Log>()),
      pool_(std::make_shared<detail::TweenPool>()),
      frame_(runtime.OnFrame(FrameStage::Tweens, [this] { Step(clock_.DeltaTime(), clock_.UnscaledDeltaTime()); })) {
  pool_->manager = this;
}

TweenManager::~TweenManager() {
  // No frame may call Step once pool_ has been moved away.
  frame_.Disconnect();
  // Handles go inert first: closures destroyed below may still reach for their tweens.
  auto pool = std::move(pool_);
  for (auto& entry : pool->entries) {
    entry->alive = false;
    ++entry->generation;
  }
  pool.reset();
}

Tween TweenManager::HandleOf(uint32_t index) const { return Tween(pool_, index, pool_->entries[index]->generation); }

Tween TweenManager::Make() {
  uint32_t index;
  if (!pool_->freeSlots.empty()) {
    index = pool_->freeSlots.back();
    pool_->freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(pool_->entries.size());
    pool_->entries.push_back(std::make_unique<Entry>());
  }
  Entry& entry = At(index);
  // The generation outlives the reset of the slot. Starting again at 1 would let an old handle
  // match the new tween.
  const uint32_t generation = entry.generation;
  entry = Entry{};
  entry.generation = generation;
  entry.alive = true;
  entry.timeline = std::make_unique<TweenTimeline>();
  entry.bornStep = step_;
  ++active_;
  return HandleOf(index);
}

Tween TweenManager::Sequence() { return Make(); }

Tween TweenManager::Single(std::unique_ptr<Tweener> tweener) {
  Tween tween = Make();
  Entry& entry = At(tween.index_);
  // The raw pointer stays good after the move because the timeline now owns the same object.
  entry.sole = tweener.get();
  entry.timeline->Add(0, std::move(tweener));
  return tween;
}

void TweenManager::Step(double scaledDelta, double unscaledDelta) {
  ++step_;
  if (active_ == 0) return;
  Busy busy(*this);
  // Tweens made during the step carry this step's stamp and wait; slots past `count` are new.
  const size_t count = pool_->entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = At(static_cast<uint32_t>(i));
    // A tween made between steps 4 and 5 is stamped 4 and moves in step 5; one made during step 5
    // is stamped 5 and waits for step 6, even if it took a reused slot still ahead of this loop.
    if (!entry.alive || entry.bornStep >= step_) continue;
    double delta = entry.timeKind == TimeKind::Scaled ? scaledDelta : unscaledDelta;
    if (entry.ambient && entry.playing) {
      entry.ambientPending += delta;
      // A step is 1/15 s, about 0.067, so time is taken from about 0.05 pending. At 30 frames a
      // second the first frame leaves 0.033 and is skipped; the second reaches 0.067 and moves the
      // tween by the whole sum, so no time is lost.
      if (entry.ambientPending + HALF_FULL_FRAME < 1 / AMBIENT_FRAME_RATE - TIME_EPSILON) continue;
      delta = entry.ambientPending;
      entry.ambientPending = 0;
    }
    Update(static_cast<uint32_t>(i), delta);
  }
}

bool TweenManager::AnyMoving() const {
  if (active_ == 0) return false;
  return std::any_of(pool_->entries.begin(), pool_->entries.end(),
                     [](const auto& entry) { return entry->alive && entry->playing && !entry->ambient; });
}

void TweenManager::Update(uint32_t index, double delta) {
  Entry& entry = At(index);
  if (!entry.playing) return;
  // The guarded object is gone, so the tween ends before its setters run again, and without
  // onKill.
  if (entry.guarded && entry.guard.expired()) {
    Release(index, true);
    return;
  }
  if (entry.delayElapsed < entry.delay) {
    entry.delayElapsed += delta;
    if (entry.delayElapsed + TIME_EPSILON < entry.delay) return;
    // Time beyond the delay goes to the timeline: with a delay of 0.5, 0.48 elapsed and a frame of
    // 0.03, the tween starts 0.01 in.
    delta = std::max(entry.delayElapsed - entry.delay, 0.0);
    entry.delayElapsed = entry.delay;
  }
  const uint32_t generation = entry.generation;
  TweenTimeline& timeline = *entry.timeline;
  try {
    timeline.GotoTotal(timeline.Position() + delta, true, true);
  } catch (...) {
    log_.Error("Tween callback failed: " + ExceptionText(std::current_exception()));
    // The callback may have killed its tween before throwing; releasing is only for the generation
    // that was being moved.
    if (entry.generation == generation) Release(index, true);
    return;
  }
  if (entry.generation != generation) return;  // killed from one of its callbacks
  if (timeline.IsComplete()) {
    entry.playing = false;
    if (entry.autoKill) Release(index, false);
  }
}

void TweenManager::Complete(uint32_t index) {
  Busy busy(*this);
  Entry& entry = At(index);
  TweenTimeline& timeline = *entry.timeline;
  // Endless loops have no end to go to, unless the timeline has no length and can simply flip to
  // its end.
  if (timeline.Loops() < 0 && timeline.Duration() > 0) return;
  const uint32_t generation = entry.generation;
  entry.delayElapsed = entry.delay;
  try {
    const bool wasComplete = timeline.IsComplete();
    timeline.Finish();
    // Finish runs without callbacks, so onComplete is fired here, and not again for a tween that
    // had already completed.
    if (!wasComplete && entry.generation == generation && timeline.onComplete) timeline.onComplete();
  } catch (...) {
    log_.Error("Tween callback failed: " + ExceptionText(std::current_exception()));
    if (entry.generation == generation) Release(index, true);
    return;
  }
  if (entry.generation != generation) return;
  entry.playing = false;
  if (entry.autoKill) Release(index, false);
}

void TweenManager::Kill(uint32_t index, bool complete) {
  const uint32_t generation = At(index).generation;
  if (complete) Complete(index);
  // With autoKill, Complete has already released the tween. The changed generation shows that and
  // keeps a second release away from the slot.
  if (At(index).generation == generation) Release(index, false);
}

void TweenManager::Rewind(uint32_t index) {
  Busy busy(*this);
  Entry& entry = At(index);
  const uint32_t generation = entry.generation;
  try {
    entry.timeline->Reset();
  } catch (...) {
    log_.Error("Tween callback failed: " + ExceptionText(std::current_exception()));
    if (entry.generation == generation) Release(index, true);
    return;
  }
  entry.delayElapsed = 0;
  entry.playing = false;
}

void TweenManager::Release(uint32_t index, bool quiet) {
  Entry& entry = At(index);
  if (!entry.alive) return;
  entry.alive = false;
  // Handles go inert and the timeline halts before onKill runs, so a callback that kills the same
  // tween again finds nothing to do.
  ++entry.generation;
  entry.timeline->Halt();
  --active_;
  auto onKill = std::move(entry.onKill);
  entry.onKill = nullptr;
  pendingFree_.push_back(index);
  if (!quiet && onKill) {
    // Leaving this scope flushes the slot if no outer call is still busy.
    Busy busy(*this);
    try {
      onKill();
    } catch (...) {
      log_.Error("Tween callback failed: " + ExceptionText(std::current_exception()));
    }
  } else if (busy_ == 0) {
    Flush();
  }
}

void TweenManager::Flush() {
  // Freeing runs destructors of user closures, which may kill further tweens.
  while (!pendingFree_.empty()) {
    const uint32_t index = pendingFree_.back();
    pendingFree_.pop_back();
    Entry& entry = At(index);
    // The timeline is held aside until the slot is reset and listed as free, so closures destroyed
    // with it meet a consistent pool if they call back into the manager.
    auto timeline = std::move(entry.timeline);
    const uint32_t generation = entry.generation;
    entry = Entry{};
    entry.generation = generation;
    pool_->freeSlots.push_back(index);
    timeline.reset();
  }
}

size_t TweenManager::KillTarget(uint64_t target, bool complete) {
  Busy busy(*this);
  size_t killed = 0;
  // Indexed with a fresh size each time, because callbacks may make tweens and grow the vector.
  // Entries are held by pointer and do not move.
  for (size_t i = 0; i < pool_->entries.size(); ++i) {
    Entry& entry = At(static_cast<uint32_t>(i));
    if (!entry.alive || !entry.hasTarget || entry.target != target) continue;
    Kill(static_cast<uint32_t>(i), complete);
    ++killed;
  }
  return killed;
}

size_t TweenManager::RewindTarget(uint64_t target) {
  Busy busy(*this);
  size_t rewound = 0;
  for (size_t i = 0; i < pool_->entries.size(); ++i) {
    Entry& entry = At(static_cast<uint32_t>(i));
    if (!entry.alive || !entry.hasTarget || entry.target != target) continue;
    Rewind(static_cast<uint32_t>(i));
    ++rewound;
  }
  return rewound;
}

size_t TweenManager::CountTarget(uint64_t target) const {
  size_t count = 0;
  for (const auto& entry : pool_->entries) {
    if (entry->alive && entry->hasTarget && entry->target == target) ++count;
  }
  return count;
}

void TweenManager::KillAll(bool complete) {
  Busy busy(*this);
  for (size_t i = 0; i < pool_->entries.size(); ++i) {
    if (At(static_cast<uint32_t>(i)).alive) Kill(static_cast<uint32_t>(i), complete);
  }
}

}  // namespace glorvin
