#pragma once
// The start-up screen, the first view of the app (the main screen stands behind it from the
// start). It starts the SDK, learns the install channel and runs the start-up pipeline: seven
// stages chained as promises, each started when the one before resolved and each worth one
// seventh of the progress bar:
//   1 resources (the "Lazy" layer, the reward view's template)   cannot fail
//   2 visitor login                                              "Error:1"
//   3 balances                                                   "Error:3"
//   4 strategy document (target user, update offer)              "Error:8", or the NTU panel
//   5 registration reward                                        cannot fail
//   6 sign-in calendar                                           "Error:2"
//   7 treasure box                                               "Error:4"
// A rejection skips the rest and shows the retry button with the toast "Error:<code>\nCode:<msg>";
// a retry runs the whole chain again from login, without starting the SDK again. The bar
// animates each report over a second; while it rolls to 1 the first game's art is painted ahead
// (SpriteWarmUp), and when it shows 1, the screen hands over to the main screen (EnterMain) and
// destroys itself.

#include <cstdint>
#include <optional>
#include <string>

#include "anim/Tween.h"
#include "async/Promise.h"
#include "base/Result.h"
#include "ui/UIView.h"

namespace glorvin {

class Node;
class Text;
class UIImage;

class LoadingUI final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "LoadingUI";
  static constexpr const char* loadingText = "Loading ";
  static constexpr int STAGE_COUNT = 7;
  static constexpr double PROGRESS_ROLL_TIME = 1.0;
  // The rejection text of a visitor who is not a target user.
  static constexpr const char* NTU = "NTU";
  static constexpr const char* LAZY_TEMPLATE = "UIViews/Lazy";
  static constexpr const char* LAZY_NAME = "Lazy";
  static constexpr const char* WIN_VIEW_TEMPLATE = "UIViews/WinView";
  static constexpr const char* MAIN_MUSIC = "Audio/main_bg";
  // The update prompt of stage 4 draws in a layer of its own, above the game views.
  static constexpr int UPDATE_PROMPT_ORDER = 25;

  UIImage* circleProcessbar = nullptr;
  Text* currentText = nullptr;
  Node* PrivacyPolicyBtn = nullptr;
  Node* termServiceBtn = nullptr;
  Node* ntuObj = nullptr;
  Node* notNetObj = nullptr;
  Node* retryBtn = nullptr;
  Node* loadingObj = nullptr;

  // The progress channel of the current attempt.
  Promise<void> progressPromise;
  // Stages finished in the current attempt (0 to 7).
  float currentProgress = 0;
  // The progress value last shown (0 to 1).
  float currentProcess = 0;
  // Attempts started (the first and every retry).
  int attempts = 0;

  // One attempt of the pipeline; `onlyRequest` is false at the first attempt, true at retries.
  void StartLoading(bool onlyRequest);
  void UpdateLoadingProgress();
  // "Error:" + code + "\nCode:" + msg (nothing after it without a message).
  static std::string CreateErrorStr(int32_t code, const std::optional<std::string>& msg);
  // The label for a progress value: "Loading 42.9%".
  static std::string ProgressText(float value);
  void OnPrivacyPolicyBtn();
  void OnTermServiceBtn();

  // The stages; each resolves after its work is done and its progress reported.
  Promise<void> PrepareResources(bool onlyRequest);
  Promise<void> LoginVisitor();
  Promise<void> LoadBalances();
  Promise<void> LoadStrategy();
  Promise<void> LoadRegistration();
  Promise<void> LoadSignin();
  Promise<void> LoadBox();
  // The hand-over to the main screen, once the bar reaches 1.
  void EnterMain();

 protected:
  void BindFields() override;
  void OnCreate() override;
  void Start() override;

 private:
  void ShowProgress(float value);
  void OnProgress(float target);
  void WarmUpFirstGame();
  void Failed(const Error& error);
  void Retry();

  Tween progressRoll_;
  bool entered_ = false;
  bool warmed_ = false;
};

}  // namespace glorvin
