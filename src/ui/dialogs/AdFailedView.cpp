/*
 * Runs a pop-up that pairs an advertisement with a button leading to another game. Open creates
 * the view, adds it to the canvas and requests the advertisement; the caller may then call
 * SetTips, and Start falls back to the defaults if no action was given. Both buttons and the
 * escape entry end in Close, which sets the shared closed_ flag, dismisses the advertisement and
 * preloads another. OnDestroy does that release when Close never ran, and the advertisement
 * callback reads the flag to drop one that arrives late.
 */
#include "ui/dialogs/AdFailedView.h"

#include <utility>

#include "base/Log.h"
#include "base/Runtime.h"
#include "economy/AdConfig.h"
#include "economy/GameManager.h"
#include "economy/GameStrategyManagers.h"
#include "economy/ScratchManager.h"
#include "economy/SlotManager.h"
#include "economy/TurntableManager.h"
#include "scene/Text.h"
#include "sdk/Kiv.h"
#include "sdk/NativeAd.h"
#include "ui/EscapeManager.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/GameOpener.h"

namespace glorvin {

AdFailedView* AdFailedView::Open(Runtime& runtime, const std::string& sceneId) {
  AdFailedView* view = UIView::Create<AdFailedView>(runtime);
  if (!view) {
    runtime.Get<Log>().Error("No ad-not-ready pop-up to open for " + sceneId);
    Kiv::ShowToast(DEFAULT_TIPS);
    return nullptr;
  }
  UICanvas::Instance().AddSubview(*view);
  view->SetSceneId(sceneId);
  return view;
}

std::function<void()>& AdFailedView::removeDelegate() {
  return Runtime::Current().Get<AdFailedViewShared>().removeDelegate;
}

void AdFailedView::BindFields() {
  closeBtn = BindNode("closeBtn");
  okBtn = BindNode("okBtn");
  titleLabel = Bind<Text>("titleText");
  tipsLabel = Bind<Text>("tipsText");
  buttonLabel = Bind<Text>("buttonText");
}

void AdFailedView::OnCreate() {
  UIView::OnCreate();
  SetOrderInLayer(SORTING_ORDER);
  didShowDelegate
      .Connect([this](UIView&) {
        // The flag keeps one escape entry per showing: a repeated show event adds no second entry,
        // and a removal without a show takes none off that belongs to another view.
        if (escapePushed_) return;
        escapePushed_ = true;
        // The entry may be called after the view is gone, so it holds a Ref and checks it instead
        // of capturing the bare pointer.
        Ref<AdFailedView> self(this);
        EscapeManager::AddEscape([self] {
          if (AdFailedView* view = self.Get()) view->OnCloseClicked();
        });
      })
      .Release();
  didRemoveFromSuperviewDelegate
      .Connect([this](UIView&) {
        if (!escapePushed_) return;
        escapePushed_ = false;
        EscapeManager::RemoveEscape();
      })
      .Release();
}

void AdFailedView::Start() {
  OnClick(closeBtn, [this] { OnCloseClicked(); });
  OnClick(okBtn, [this] { OnOkClicked(); });
  OnFirstDraw();
  ShowTexts();
}

void AdFailedView::OnDestroy() {
  if (*closed_) return;
  *closed_ = true;
  // Gone without being closed (its view torn down with the screen): its advertisement goes too.
  if (GetRuntime().Find<Kiv>()) {
    // Reached only when the runtime still finds Kiv; a teardown without it skips the release.
    NativeAd& ads = GetRuntime().Get<NativeAd>();
    ads.dismissNativeAd();
    ads.PreloadNativeAd();
  }
}

void AdFailedView::SetSceneId(const std::string& sceneId) {
  const AdConfig::NativePlacement place = GetRuntime().Get<AdConfig>().StandardPlacement();
  Kiv::NativeAd().showNativeAd(
      sceneId, place.x, place.y, place.width,
      [closed = std::weak_ptr<bool>(closed_)](const std::string&) {
        // The callback holds the flag weakly and never the view. An expired flag and a true one
        // both mean the pop-up is gone; only a live flag that is still false leaves the
        // advertisement up.
        const std::shared_ptr<bool> flag = closed.lock();
        if (flag && !*flag) return;
        // The pop-up went away before its advertisement arrived.
        Kiv::NativeAd().dismissNativeAd();
        Kiv::NativeAd().PreloadNativeAd();
      },
      nullptr);
}

// An empty confirmAction counts as no action: if it is given before the first draw, OnFirstDraw
// replaces these texts with the defaults.
void AdFailedView::SetTips(std::string title, std::string content, std::string buttonTitle,
                           std::function<void()> confirmAction) {
  titleText = std::move(title);
  tipsText = std::move(content);
  buttonText = std::move(buttonTitle);
  targetAction = std::move(confirmAction);
  ShowTexts();
}

void AdFailedView::ShowTexts() {
  SetText(titleLabel, titleText);
  SetText(tipsLabel, tipsText);
  SetText(buttonLabel, buttonText);
}

AdFailedView::Offer AdFailedView::ChooseOffer(Runtime& runtime) {
  GameStrategyManagers& managers = runtime.Get<GameStrategyManagers>();
  // A manager that is null is passed over like one with no free play. With no free scratch but
  // free plays on both slot and wheel, the answer is Slot.
  if (managers.scratchManager && managers.scratchManager->HasFree()) return Offer::Scratch;
  if (managers.slotManager && managers.slotManager->HasFree()) return Offer::Slot;
  if (managers.turntableManager && managers.turntableManager->HasFree()) return Offer::Wheel;
  return Offer::None;
}

void AdFailedView::OnFirstDraw() {
  // The action alone decides, not the texts. It also makes a second call harmless, since the first
  // one leaves an action set.
  if (targetAction) return;
  Runtime& runtime = GetRuntime();
  titleText = DEFAULT_TITLE;
  buttonText = DEFAULT_BUTTON;
  tipsText = DEFAULT_TIPS;
  // This action serves both Scratch and None, so OK leads to the scratch game even when nothing is
  // free; only the tip differs.
  targetAction = [&runtime] { runtime.Get<GameManager>().EnterByName(GameManager::SCRATCH_GAME); };
  offer_ = ChooseOffer(runtime);
  switch (offer_) {
    case Offer::Scratch: tipsText = TIPS_SCRATCH; break;
    case Offer::Slot:
      tipsText = TIPS_SLOT;
      // Captures the runtime rather than the view, because OnOkClicked runs the action after the
      // pop-up has closed. The opener is looked up at the tap, not when the offer is chosen.
      targetAction = [&runtime] {
        if (GameOpener* opener = runtime.TryGet<GameOpener>()) return opener->OpenSlot();
        runtime.Get<GameManager>().EnterByName(GameManager::SLOT_GAME);
      };
      break;
    case Offer::Wheel:
      tipsText = TIPS_WHEEL;
      targetAction = [&runtime] {
        if (GameOpener* opener = runtime.TryGet<GameOpener>()) return opener->OpenWheel();
        runtime.Get<GameManager>().EnterByName(GameManager::TURNTABLE_GAME);
      };
      break;
    case Offer::None: break;
  }
}

void AdFailedView::Close() {
  if (*closed_) return;
  *closed_ = true;
  Kiv::NativeAd().dismissNativeAd();
  Kiv::NativeAd().PreloadNativeAd();
  // onClose is emptied before it runs, so a handler that comes back into Close or sets a new
  // onClose doesn't disturb the call in progress.
  if (onClose) std::exchange(onClose, nullptr)();
  // The node goes at the end of the frame: the caller may go on with this view meanwhile.
  if (parent) RemoveFromSuperview();
}

void AdFailedView::OnCloseClicked() {
  using SceneType = AppConfig::SceneType;
  // With sceneType left at None no event is recorded, and the view just closes.
  if (sceneType == SceneType::Main) Kiv::EventTracker().Track("Guide_Scratch_Spin_Click_X");
  if (sceneType == SceneType::Slot) Kiv::EventTracker().Track("Guide_Slot_Spin_Click_X");
  if (sceneType == SceneType::Spin) Kiv::EventTracker().Track("Guide_Spin_Click_X");
  Close();
}

void AdFailedView::OnOkClicked() {
  // The node stays until the end of the frame, so a second tap can still arrive; without this test
  // it would record the event and run the action again.
  if (!IsOpen()) return;
  using SceneType = AppConfig::SceneType;
  if (sceneType == SceneType::Main) Kiv::EventTracker().Track("Guide_Scratch_click_OK");
  if (sceneType == SceneType::Slot) Kiv::EventTracker().Track("Guide_Slot_click_OK");
  if (sceneType == SceneType::Spin) Kiv::EventTracker().Track("Guide_Spin_click_OK");
  // The action may close the game that opened this pop-up: take it before closing.
  std::function<void()> action = targetAction;
  Runtime& runtime = GetRuntime();
  Close();
  if (sceneType == SceneType::Main || sceneType == SceneType::Slot) {
    // Taken out of the shared slot before the call, so one cleanup runs at most once. For Spin and
    // None it stays there untouched.
    if (std::function<void()> cleanup = std::exchange(runtime.Get<AdFailedViewShared>().removeDelegate, nullptr))
      cleanup();
  }
  // Last, so that the pop-up is closed and the opener's cleanup done before another game opens.
  if (action) action();
}

}  // namespace glorvin
