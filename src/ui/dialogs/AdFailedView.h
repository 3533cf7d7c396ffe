#pragma once
// The pop-up shown when no reward video is ready: a native advertisement in the standard place,
// and an offer of another game that still has a free play (scratch deck, then slot, then wheel).
// This class holds its texts, its OK action and its decisions; the view layer draws it from
// "UIViews/AdFailedView", wires the two buttons to OnCloseClicked / OnOkClicked, calls
// OnFirstDraw before its first frame and removes it on `onClose`.

#include <functional>
#include <memory>
#include <string>

#include "core/AppConfig.h"

namespace glorvin {

class Runtime;

// The pop-up's one "static": the cleanup action openers may leave for its OK button, kept by the runtime.
struct AdFailedViewShared {
  std::function<void()> removeDelegate;
};

class AdFailedView {
 public:
  static constexpr const char* DEFAULT_TITLE = "Oops,Ad is not ready";
  static constexpr const char* DEFAULT_TIPS = "Ad is not ready, Please try again";
  static constexpr const char* DEFAULT_BUTTON = "OK";
  static constexpr const char* TIPS_SCRATCH = "Play the Scratch to get more tokens or cash.";
  static constexpr const char* TIPS_SLOT = "Play the Slots to get more tokens or cash.";
  static constexpr const char* TIPS_WHEEL = "Play the Wheel to get more tokens or cash.";

  enum class Offer { None, Scratch, Slot, Wheel };

  explicit AdFailedView(Runtime& runtime);
  ~AdFailedView();
  AdFailedView(const AdFailedView&) = delete;
  AdFailedView& operator=(const AdFailedView&) = delete;

  // Opens the pop-up with the native placement `sceneId`. Its template is not part of this build
  // yet: until it is, a toast says what the pop-up would.
  static void Open(Runtime& runtime, const std::string& sceneId);

  static std::function<void()>& removeDelegate();

  std::string titleText;
  std::string tipsText;
  std::string buttonText;
  std::function<void()> targetAction;
  // Set by no screen today; Main, Slot and Spin record their guide events on the two buttons.
  AppConfig::SceneType sceneType = AppConfig::SceneType::None;
  std::function<void()> onClose;

  // Shows the native advertisement of placement `sceneId`.
  void SetSceneId(const std::string& sceneId);
  void SetTips(std::string title, std::string content, std::string buttonTitle, std::function<void()> confirmAction);
  // Keeps the opener's texts and action, or sets the defaults and the offer of another game.
  void OnFirstDraw();
  void OnCloseClicked();
  void OnOkClicked();

  // The game to suggest now: the first of scratch, slot and wheel whose manager has a free play.
  static Offer ChooseOffer(Runtime& runtime);
  Offer offer() const { return offer_; }
  bool IsOpen() const { return !*closed_; }

 private:
  void Close();

  Runtime& runtime_;
  Offer offer_ = Offer::None;
  // Shared with the native advertisement's callback, which may answer after the pop-up is gone.
  std::shared_ptr<bool> closed_ = std::make_shared<bool>(false);
};

}  // namespace glorvin
