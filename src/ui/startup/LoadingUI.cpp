/*
 * Runs the start-up attempts and turns finished stages into a moving bar. StartLoading subscribes
 * to progressPromise and chains the stages; UpdateLoadingProgress counts a finished stage and
 * reports the fraction, OnProgress rolls the bar towards it, and ShowProgress draws each step and
 * calls EnterMain at 1. currentProgress counts stages while currentProcess is the fraction on
 * screen, so the second lags behind during a roll. Retry resets both and replaces the promise
 * before it starts the chain again.
 */
#include "ui/startup/LoadingUI.h"

#include <string>
#include <utility>
#include <vector>

#include "anim/TweenManager.h"
#include "anim/ValueRolling.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/Configuration.h"
#include "core/Util.h"
#include "net/DataScript.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "scene/Node.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "sdk/EventConfig.h"
#include "sdk/Kiv.h"
#include "sdk/KivConfig.h"
#include "ui/EscapeManager.h"
#include "ui/SpriteWarmUp.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/EscapeView.h"
#include "ui/main/FirstGameArt.h"
#include "ui/main/MainUI.h"
#include "wire/NumberText.h"

namespace glorvin {

std::string LoadingUI::CreateErrorStr(int32_t code, const std::optional<std::string>& msg) {
  return "Error:" + std::to_string(code) + "\nCode:" + msg.value_or(std::string());
}

// For example, three of seven stages give 0.42857, times 100 is 42.857, and one decimal makes it
// "Loading 42.9%".
std::string LoadingUI::ProgressText(float value) {
  return std::string(loadingText) + FixedText(static_cast<double>(value) * 100.0, 1) + "%";
}

void LoadingUI::BindFields() {
  circleProcessbar = Bind<UIImage>("circleProcessbar");
  currentText = Bind<Text>("currentText");
  PrivacyPolicyBtn = BindNode("PrivacyPolicyBtn");
  termServiceBtn = BindNode("termServiceBtn");
  ntuObj = BindNode("ntuObj");
  notNetObj = BindNode("notNetObj");
  retryBtn = BindNode("retryBtn");
  loadingObj = BindNode("loadingObj");
}

void LoadingUI::OnCreate() {
  UIView::OnCreate();
  Runtime& runtime = GetRuntime();
  runtime.Get<AppConfig>().life = Util::GetTime();
  // The back key must not leave the app by itself; the entry added in Start opens a view for it
  // instead.
  runtime.Get<Application>().backButtonLeavesApp = false;
  // These three belong to the failure cases and stay hidden until one of them occurs.
  for (Node* hidden : {ntuObj, notNetObj, retryBtn}) {
    if (hidden) hidden->SetActive(false);
  }
  // The main screen stays marked as covered until WarmUpFirstGame lifts it.
  if (MainUI* main = MainUI::ins()) main->SetCovered(true);
}

void LoadingUI::Start() {
  Runtime& runtime = GetRuntime();
  runtime.Get<EventConfig>().Init();
  // A fresh promise has to be in place before StartLoading, which attaches the progress handler to
  // it.
  progressPromise = Promise<void>();
  OnClick(PrivacyPolicyBtn, [this] { OnPrivacyPolicyBtn(); });
  OnClick(termServiceBtn, [this] { OnTermServiceBtn(); });
  OnClick(retryBtn, [this] { Retry(); });
  StartLoading(false);
  // It stays after this screen has gone: the back key on the main screen asks the same.
  EscapeManager::AddEscape([] { UICanvas::Instance().GotoView<EscapeView>(); });
  runtime.Get<Application>().targetFrameRate = Application::DEFAULT_FRAME_RATE;
}

void LoadingUI::OnPrivacyPolicyBtn() { GetRuntime().Get<Host>().OpenUrl(AppConfig::Instance().PRIVACY_POLICY_URL); }

void LoadingUI::OnTermServiceBtn() { GetRuntime().Get<Host>().OpenUrl(AppConfig::Instance().TERM_SERVICE_URL); }

void LoadingUI::StartLoading(bool onlyRequest) {
  Runtime& runtime = GetRuntime();
  ++attempts;
  Ref<LoadingUI> self(this);
  // Attached before the chain starts, so that the first stage's report is not missed.
  progressPromise.Progress([self](float p) {
    if (LoadingUI* view = self.Get()) view->OnProgress(p);
  });
  // Without a network the attempt ends here, before the SDK is started and before any stage runs.
  if (runtime.Get<Application>().internetReachability == NetworkReachability::NotReachable) {
    if (notNetObj) notNetObj->SetActive(true);
    return;
  }
  if (!onlyRequest) {
    KivConfig config = KivConfig::FromConfiguration(runtime.Get<Configuration>());
    config.autoPreloadIns = false;
    config.autoPreloadVideo = false;
    config.isWithLog = false;
    Kiv::Init(config);
    Kiv::UserMgr().GetChannel([](const std::string& channel) { DataScript::Instance().channel = channel; });
  }
  // A stage handler that runs after the screen went away has nothing left to do.
  auto gone = [] { return Promise<void>::Rejected(Error{"the start-up screen has closed"}); };
  // Each Then returns the next stage's promise, so the stages run strictly one after another and a
  // rejection goes straight to Done. There is no success handler: the bar reaching 1 leads on to
  // the main screen, not the end of the chain. If the screen has gone, the rejection from gone()
  // ends the chain, and the handler in Done finds no view to report to.
  PrepareResources(onlyRequest)
      .Then([self, gone] { return self ? self->LoginVisitor() : gone(); })
      .Then([self, gone] { return self ? self->LoadBalances() : gone(); })
      .Then([self, gone] { return self ? self->LoadStrategy() : gone(); })
      .Then([self, gone] { return self ? self->LoadRegistration() : gone(); })
      .Then([self, gone] { return self ? self->LoadSignin() : gone(); })
      .Then([self, gone] { return self ? self->LoadBox() : gone(); })
      .Done(GetRuntime().Get<Log>(), nullptr, [self](const Error& error) {
        if (LoadingUI* view = self.Get()) view->Failed(error);
      });
}

void LoadingUI::UpdateLoadingProgress() {
  currentProgress += 1;
  // currentProgress is a float, so this is not an integer division: three stages give about 0.43,
  // and seven give exactly 1, the value that OnProgress and ShowProgress test for.
  progressPromise.ReportProgress(currentProgress / STAGE_COUNT);
}

void LoadingUI::OnProgress(float target) {
  // Each report rolls on from where the bar is; a newer report takes over from an older roll.
  progressRoll_.Kill();
  Ref<LoadingUI> self(this);
  progressRoll_ =
      NumberRolling(GetRuntime().Get<TweenManager>(), currentProcess, target, PROGRESS_ROLL_TIME, [self](float v) {
        if (LoadingUI* view = self.Get()) view->ShowProgress(v);
      });
  // The warm-up starts with the last roll, so it has PROGRESS_ROLL_TIME until the hand-over.
  if (target >= 1.0f) WarmUpFirstGame();
}

void LoadingUI::WarmUpFirstGame() {
  // Every stage has answered: nothing else runs during the bar's last second.
  if (warmed_) return;
  warmed_ = true;
  Runtime& runtime = GetRuntime();
  std::vector<std::string> art;
  if (FirstGameArt* firstGame = runtime.TryGet<FirstGameArt>()) {
    art = firstGame->Sprites();
  } else {
    runtime.Get<Log>().Debug("The first game's art list is not part of this build");
  }
  runtime.Get<SpriteWarmUp>().Prefetch(art);
  // The main screen is drawn under this one from now on, so the frame that uncovers it finds
  // its textures, stretched copies and text lines made (network answers wait behind that frame).
  if (MainUI* main = MainUI::ins()) main->SetCovered(false);
}

void LoadingUI::ShowProgress(float value) {
  // Stored first, because the next report's roll starts from this value.
  currentProcess = value;
  if (circleProcessbar) circleProcessbar->fillAmount = value;
  SetText(currentText, ProgressText(value));
  // An exact comparison, so the last roll has to end on its target of 1 itself and not on a value
  // just short of it.
  if (value == 1.0f) EnterMain();
}

// A visitor rejected with the text NTU gets the panel and no retry button. Other errors swap the
// loading display for the retry button and show their text. Both kinds are recorded.
void LoadingUI::Failed(const Error& error) {
  const std::string& message = error.message;
  if (AppConfig::Instance().IS_DEBUG) Kiv::ShowToast(message);
  if (message == NTU) {
    if (ntuObj) ntuObj->SetActive(true);
  } else {
    if (retryBtn) retryBtn->SetActive(true);
    if (loadingObj) loadingObj->SetActive(false);
    Kiv::ShowToast(message);
  }
  Kiv::EventTracker().Track("Login_error", message);
}

void LoadingUI::Retry() {
  if (retryBtn) retryBtn->SetActive(false);
  // The old roll is stopped before the values are reset; otherwise its next step would write its
  // own value back into the bar.
  progressRoll_.Kill();
  // The new promise leaves the old attempt's handler behind. StartLoading attaches a new one, so a
  // report is handled once and not once per attempt.
  progressPromise = Promise<void>();
  currentProcess = 0;
  currentProgress = 0;
  if (circleProcessbar) circleProcessbar->fillAmount = 0;
  SetText(currentText, "0%");
  if (loadingObj) loadingObj->SetActive(true);
  StartLoading(true);
}

}  // namespace glorvin
