/*
 * Keeps one reusable overlay per runtime, hidden by deactivating its node rather than removing it.
 * Show starts a delay, and taps count only after it has passed.
 */
#include "ui/dialogs/LoadingView.h"

#include <cmath>

#include "async/Scheduler.h"
#include "base/Clock.h"
#include "base/Runtime.h"
#include "ui/UICanvas.h"
#include "ui/ViewLayers.h"

namespace glorvin {

LoadingView* LoadingView::Instance() {
  State& state = Runtime::Current().Get<State>();
  // A view that has been destroyed reads as null here, so a new one is made and stored.
  if (LoadingView* view = state.instance.Get()) return view;
  LoadingView* view = UICanvas::Instance().GotoView<LoadingView>();
  state.instance = view;
  return view;
}

void LoadingView::BindFields() { spinner = BindNode("Spinner"); }

void LoadingView::OnCreate() {
  UIView::OnCreate();
  SetOrderInLayer(ViewLayers::BUSY);
  OnClick(&GetNode(), [this] { Tapped(); });
}

void LoadingView::Show(std::function<void()> cancel) {
  cancelAction = std::move(cancel);
  // Each showing must wait out the delay again, even if the last one had become dismissible.
  canRemove = false;
  GetNode().SetActive(true);
  wait_ = GetRuntime().Get<Scheduler>().Delay(
      CANCEL_DELAY, [this] { canRemove = true; }, TimeKind::Scaled, Guard());
}

void LoadingView::Hide() {
  GetNode().SetActive(false);
  wait_.Cancel();
}

void LoadingView::Tapped() {
  if (!canRemove) return;
  // With no cancel action a tap still hides the overlay.
  if (cancelAction) cancelAction();
  Hide();
}

void LoadingView::Update() {
  if (!spinner) return;
  const double dt = GetRuntime().Get<Clock>().UnscaledDeltaTime();
  // The remainder keeps the angle within one turn: 370 becomes 10.
  spinner->SetLocalRotation(std::fmod(spinner->LocalRotation() + SPIN_SPEED * static_cast<float>(dt), 360.0f));
}

}  // namespace glorvin
