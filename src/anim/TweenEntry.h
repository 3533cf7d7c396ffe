#pragma once
// The manager's record of one tween and the pool that handles reach it through. A handle names
// a slot and the slot's generation; a killed tween's slot moves to the next generation at once, so
// every older handle goes quietly inert.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "anim/TweenTimeline.h"
#include "anim/Tweener.h"
#include "base/TimeKind.h"

namespace glorvin {

class TweenManager;

namespace detail {

struct TweenEntry {
  uint32_t generation = 1;
  bool alive = false;
  std::unique_ptr<TweenTimeline> timeline;
  Tweener* sole = nullptr;  // the property tweener of a To/FromTo tween, which takes its shape
  double delay = 0;
  double delayElapsed = 0;
  bool playing = true;
  bool autoKill = true;
  bool ambient = false;
  double ambientPending = 0;  // frame time an ambient loop has not taken yet
  TimeKind timeKind = TimeKind::Scaled;
  uint64_t target = 0;
  bool hasTarget = false;
  std::weak_ptr<const void> guard;
  bool guarded = false;
  uint64_t bornStep = 0;
  std::function<void()> onKill;
};

struct TweenPool {
  TweenManager* manager = nullptr;
  std::vector<std::unique_ptr<TweenEntry>> entries;
  std::vector<uint32_t> freeSlots;
};

}  // namespace detail
}  // namespace glorvin
