#pragma once
// What the main screen's three guide hints share: each is one step of the guide manager, hides
// itself when it wakes, shows when its step begins and, once dismissed, stores its flag (which
// ends the step for good) and hides again. A step that begins while a game is open over the main
// screen (other than its own scratch card), or a view drawn over the hints (the sign-in calendar),
// waits until it has closed, then begins.

#include <cstdint>
#include <functional>

#include "async/TaskHandle.h"
#include "scene/Component.h"

namespace glorvin {

class GuideFlag;
class Node;

class GuideHint : public Component {
 public:
  // The guide manager's step this hint is.
  virtual int32_t TaskId() const = 0;

 protected:
  void Awake() override;
  // Wires a button of the hint (its click sound first); nothing for a missing one.
  void OnClick(Node* button, std::function<void()> action);
  // Shows the hint; false (and nothing shown) while the main screen is not in plain use.
  bool Open();
  // Dismissed: the flag stored, the hint hidden, its step ended.
  void Finish(const GuideFlag& flag);
  virtual void Register() = 0;
  void Update() override;

 private:
  static constexpr double RETRY_SECONDS = 0.5;
  // A game or a view is open over the main screen's hints.
  bool Covered() const;
  // Shown again once nothing covers the main screen.
  void ComeBack();

  TaskHandle retry_;
};

}  // namespace glorvin
