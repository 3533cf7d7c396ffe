/*
 * Carries out calls on a tween handle by looking its record up through Entry each time and doing
 * nothing when that finds none, so a chain of setters can run on a dead tween. Building calls end
 * in Place, and child tweens pass through Nest first. Delay, target, guard and flags are kept on
 * the TweenEntry, while loops and the playback callbacks go to its TweenTimeline. Kill, Complete
 * and Rewind are handed to the manager.
 */
#include "anim/Tween.h"

#include "anim/CallbackTweener.h"
#include "anim/IntervalTweener.h"
#include "anim/NestedTweener.h"
#include "anim/TweenEntry.h"
#include "anim/TweenManager.h"
#include "base/Lifetime.h"

namespace glorvin {

// A slot can be reused, so the index alone proves nothing: the generation must match too. The
// pointer is borrowed, as the pool's lock ends on return; look it up again rather than keeping it.
detail::TweenEntry* Tween::Entry() const {
  auto pool = pool_.lock();
  if (!pool || index_ >= pool->entries.size()) return nullptr;
  detail::TweenEntry* entry = pool->entries[index_].get();
  return entry->alive && entry->generation == generation_ ? entry : nullptr;
}

Tween& Tween::Place(Where where, double at, std::unique_ptr<Tweener> tweener) {
  detail::TweenEntry* entry = Entry();
  if (!entry) return *this;
  TweenTimeline& timeline = *entry->timeline;
  // If the timeline lasts 0.8 and its last piece began at 0.5, End gives 0.8 and WithLast 0.5;
  // only At reads the argument.
  const double start = where == Where::End ? timeline.Duration() : where == Where::WithLast ? timeline.LastStart() : at;
  // A second piece makes it a sequence: SetEase now shapes the sequence's time.
  entry->sole = nullptr;
  timeline.Add(start, std::move(tweener));
  return *this;
}

Tween& Tween::Nest(Where where, double at, const Tween& child) {
  detail::TweenEntry* entry = Entry();
  detail::TweenEntry* inner = child.Entry();
  // Nesting a tween in itself or across pools is refused, and the child then stays as it was.
  if (!entry || !inner || inner == entry || child.pool_.lock() != pool_.lock()) return *this;
  // Only the timeline and the delay move over. The child's target, guard, time kind and auto-kill
  // setting stay on its old record, so they must be set on the outer tween.
  auto nested = std::make_unique<NestedTweener>(std::move(inner->timeline), inner->delay);
  // The child now lives inside this tween; its own record goes (without its OnKill).
  inner->timeline = std::make_unique<TweenTimeline>();
  pool_.lock()->manager->Release(child.index_, true);
  return Place(where, at, std::move(nested));
}

Tween& Tween::AppendInterval(double seconds) {
  return Place(Where::End, 0, std::make_unique<IntervalTweener>(seconds));
}

Tween& Tween::AppendCallback(std::function<void()> call) {
  return Place(Where::End, 0, std::make_unique<CallbackTweener>(std::move(call)));
}

Tween& Tween::InsertCallback(double at, std::function<void()> call) {
  return Place(Where::At, at, std::make_unique<CallbackTweener>(std::move(call)));
}

Tween& Tween::SetEase(Ease ease, double overshoot, double period) {
  if (auto* entry = Entry()) {
    // A sole tweener gets the first chance to take the curve; without one, or when it declines,
    // the curve shapes the timeline.
    if (!entry->sole || !entry->sole->SetShape(ease, overshoot, period))
      entry->timeline->SetEase(ease, overshoot, period);
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* entry = Entry()) entry->timeline->SetLoops(loops, type);
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  if (auto* entry = Entry()) entry->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetUpdate(TimeKind kind) {
  if (auto* entry = Entry()) entry->timeKind = kind;
  return *this;
}

Tween& Tween::SetTarget(uint64_t target) {
  if (auto* entry = Entry()) {
    entry->target = target;
    // A separate flag, because every number, 0 included, can be a target.
    entry->hasTarget = true;
  }
  return *this;
}

Tween& Tween::SetGuard(std::weak_ptr<const void> owner) {
  // An owner that IsNoGuard recognises leaves an earlier guard in place.
  if (auto* entry = Entry(); entry && !IsNoGuard(owner)) {
    entry->guard = std::move(owner);
    entry->guarded = true;
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto* entry = Entry()) entry->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetAmbient(bool ambient) {
  if (auto* entry = Entry()) entry->ambient = ambient;
  return *this;
}

// Has no effect on a sequence. A PropertyTweener works out its end value once, at its first Seek,
// so a later call changes nothing there.
Tween& Tween::SetRelative(bool relative) {
  if (auto* entry = Entry(); entry && entry->sole) entry->sole->SetRelative(relative);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto* entry = Entry()) entry->timeline->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* entry = Entry()) entry->timeline->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto* entry = Entry()) entry->timeline->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* entry = Entry()) entry->timeline->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (auto* entry = Entry()) entry->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  // Entry() has just found the pool, so the lock is not tested again.
  if (Entry()) pool_.lock()->manager->Kill(index_, complete);
}

void Tween::Complete() {
  if (Entry()) pool_.lock()->manager->Complete(index_);
}

void Tween::Rewind() {
  if (Entry()) pool_.lock()->manager->Rewind(index_);
}

void Tween::Pause() {
  if (auto* entry = Entry()) entry->playing = false;
}

// A completed tween is not set playing; it has to be rewound first, which is why Restart calls
// Rewind before Play.
void Tween::Play() {
  if (auto* entry = Entry(); entry && !entry->timeline->IsComplete()) entry->playing = true;
}

void Tween::Restart() {
  Rewind();
  Play();
}

bool Tween::IsActive() const { return Entry() != nullptr; }

bool Tween::IsPlaying() const {
  auto* entry = Entry();
  return entry && entry->playing && !entry->timeline->IsComplete();
}

// False for a dead handle as well, so a tween that was killed on completing does not answer true
// here.
bool Tween::IsComplete() const {
  auto* entry = Entry();
  return entry && entry->timeline->IsComplete();
}

double Tween::Duration(bool includeLoops) const {
  auto* entry = Entry();
  if (!entry) return 0;
  return includeLoops ? entry->timeline->FullDuration() : entry->timeline->Duration();
}

int Tween::CompletedLoops() const {
  auto* entry = Entry();
  return entry ? static_cast<int>(entry->timeline->CompletedLegs()) : 0;
}

}  // namespace glorvin
