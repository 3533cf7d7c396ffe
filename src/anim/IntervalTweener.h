#pragma once

#include "anim/Tweener.h"

namespace glorvin {

// Time in which nothing changes: the gap of a sequence.
class IntervalTweener final : public Tweener {
 public:
  explicit IntervalTweener(double seconds) : seconds_(seconds > 0 ? seconds : 0) {}
  double Duration() const override { return seconds_; }
  void Seek(double, bool, bool) override {}

 private:
  double seconds_;
};

}  // namespace glorvin
