#pragma once
// One piece of a tween's timeline. A tween places tweeners at start times; as its playhead moves
// (forwards, or backwards on the return leg of a yoyo loop) every tweener whose span the playhead
// touched is sought to its own local time. Property, interval, callback and nested tweeners are
// the kinds; sequences, parallel groups and loops are compositions of them, not subclasses.

#include "anim/Ease.h"

namespace glorvin {

class Tweener {
 public:
  virtual ~Tweener() = default;

  // Seconds the tweener spans on its timeline.
  virtual double Duration() const = 0;
  // Puts the tweener at `time` seconds from its start, 0..Duration(). `forward` is the direction
  // the playhead moved in. `callbacks` is false when a tween is sent to its end by Complete.
  virtual void Seek(double time, bool forward, bool callbacks) = 0;
  // Puts back what the tweener changed, as it was before the tweener first ran.
  virtual void Reset() {}
  // Nested timelines stop when the tween that holds them is killed.
  virtual void AttachHalt(const bool* halted) { (void)halted; }
  // A tween made of one property tweener hands its shape settings down to it.
  virtual bool SetShape(Ease ease, double overshoot, double period) {
    (void)ease, (void)overshoot, (void)period;
    return false;
  }
  virtual bool SetRelative(bool relative) {
    (void)relative;
    return false;
  }
};

}  // namespace glorvin
