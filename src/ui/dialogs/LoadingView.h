#pragma once
// The busy overlay around slow server calls: made through the view stack on first use, then only
// shown and hidden, in a layer over every other view but the toasts. A tap dismisses it (running
// the cancel action) from 2 seconds after it appeared; taps before that are ignored. BusyOverlay
// shows it while the economy waits on the servers.

#include <functional>

#include "async/TaskHandle.h"
#include "base/Ref.h"
#include "ui/UIView.h"

namespace glorvin {

class Node;

class LoadingView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "LoadingView";
  static constexpr double CANCEL_DELAY = 2.0;
  // Degrees per second the spinner turns.
  static constexpr float SPIN_SPEED = -300;

  // The overlay of the current runtime, opened through the view stack when there is none;
  // nullptr when its template cannot be built.
  static LoadingView* Instance();

  std::function<void()> cancelAction;
  bool canRemove = false;
  Node* spinner = nullptr;

  void Show(std::function<void()> cancel);
  void Hide();

  struct State {
    Ref<LoadingView> instance;
  };

 protected:
  void BindFields() override;
  void OnCreate() override;
  void Update() override;

 private:
  void Tapped();

  TaskHandle wait_;
};

}  // namespace glorvin
