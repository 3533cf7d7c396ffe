#pragma once
// The calls the economy makes into the screens above it, which it may not include. An empty slot
// keeps the behaviour of a run without screens.

#include <functional>

namespace glorvin {

class Runtime;

class EconomySeams {
 public:
  explicit EconomySeams(Runtime& runtime) : runtime_(runtime) {}
  static EconomySeams& Instance();

  // The busy overlay that covers the screen while the day rolls over or the server clock is read.
  std::function<void()> showLoading;
  std::function<void()> hideLoading;
  // The main screen's slot and wheel buttons (red dots and all). Empty: the game registry opens
  // the game directly.
  std::function<void()> openSlot;
  std::function<void()> openWheel;

  void ShowLoading() const;
  void HideLoading() const;
  void OpenSlot() const;
  void OpenWheel() const;
  // The scratch-card game, through the game registry.
  void EnterScratch() const;

 private:
  Runtime& runtime_;
};

}  // namespace glorvin
