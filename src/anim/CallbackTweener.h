#pragma once

#include <functional>
#include <utility>

#include "anim/Tweener.h"

namespace glorvin {

// A call at one point of the timeline, made whenever the playhead crosses it.
class CallbackTweener final : public Tweener {
 public:
  explicit CallbackTweener(std::function<void()> call) : call_(std::move(call)) {}
  double Duration() const override { return 0; }
  void Seek(double, bool, bool callbacks) override {
    if (callbacks && call_) call_();
  }

 private:
  std::function<void()> call_;
};

}  // namespace glorvin
