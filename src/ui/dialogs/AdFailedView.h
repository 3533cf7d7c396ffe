#pragma once
// The pop-up shown when no reward video is ready: a native advertisement in the standard place,
// and an offer of another game that still has a free play (scratch deck, then slot, then wheel).
// Drawn from "UIViews/AdFailedView" above the game views; its close button, its OK button and the
// back key close it. The opener may give its own texts and OK action (SetTips) before the view's
// first frame; without them the view shows the defaults and the offer when it first draws.

#include <functional>
#include <memory>
#include <string>

#include "core/AppConfig.h"
#include "ui/UIView.h"

namespace glorvin {

class Runtime;
class Text;

// The pop-up's one "static": the cleanup action openers may leave for its OK button, kept by the runtime.
struct AdFailedViewShared {
  std::function<void()> removeDelegate;
};

class AdFailedView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "AdFailedView";
  static constexpr const char* DEFAULT_TITLE = "Oops,Ad is not ready";
  static constexpr const char* DEFAULT_TIPS = "Ad is not ready, Please try again";
  static constexpr const char* DEFAULT_BUTTON = "OK";
  static constexpr const char* TIPS_SCRATCH = "Play the Scratch to get more tokens or cash.";
  static constexpr const char* TIPS_SLOT = "Play the Slots to get more tokens or cash.";
  static constexpr const char* TIPS_WHEEL = "Play the Wheel to get more tokens or cash.";
  // Above the game views and the main screen's top bar, beside the reward view.
  static constexpr int SORTING_ORDER = 21;

  enum class Offer { None, Scratch, Slot, Wheel };

  // Opens the pop-up on the view stack with the native placement `sceneId` and answers it, so the
  // opener may still give its tips. When the template cannot be built a toast says what the
  // pop-up would, and the answer is nullptr.
  static AdFailedView* Open(Runtime& runtime, const std::string& sceneId);

  static std::function<void()>& removeDelegate();

  // The texts shown (the labels follow them when the view draws).
  std::string titleText;
  std::string tipsText;
  std::string buttonText;
  std::function<void()> targetAction;
  // Set by no screen today; Main, Slot and Spin record their guide events on the two buttons.
  AppConfig::SceneType sceneType = AppConfig::SceneType::None;
  // Runs once when the pop-up closes, by either button or the back key.
  std::function<void()> onClose;

  // Bound in the template.
  Node* closeBtn = nullptr;
  Node* okBtn = nullptr;
  Text* titleLabel = nullptr;
  Text* tipsLabel = nullptr;
  Text* buttonLabel = nullptr;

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

 protected:
  void BindFields() override;
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Close();
  void ShowTexts();

  Offer offer_ = Offer::None;
  bool escapePushed_ = false;
  // Shared with the native advertisement's callback, which may answer after the pop-up is gone.
  std::shared_ptr<bool> closed_ = std::make_shared<bool>(false);
};

}  // namespace glorvin
