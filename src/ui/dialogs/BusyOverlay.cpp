/*
 * Counts overlapping waits from BusyEvents and shows or hides the shared LoadingView as the count
 * leaves or returns to zero.
 */
#include "ui/dialogs/BusyOverlay.h"

#include "base/Runtime.h"
#include "economy/BusyEvents.h"
#include "ui/dialogs/LoadingView.h"

namespace glorvin {

BusyOverlay::BusyOverlay(Runtime& runtime) : runtime_(runtime) {
  BusyEvents& busy = runtime.Get<BusyEvents>();
  started_ = busy.onBusyStarted.Connect([this] { Started(); });
  ended_ = busy.onBusyEnded.Connect([this] { Ended(); });
}

void BusyOverlay::Started() {
  // Two starts take the count 0, 1, 2, and only the first shows the overlay.
  if (waits_++ > 0) return;
  if (LoadingView* view = LoadingView::Instance()) view->Show(nullptr);
}

void BusyOverlay::Ended() {
  // An end without a start is ignored, so the count never goes below zero.
  if (waits_ == 0 || --waits_ > 0) return;
  // Reads the stored instance because LoadingView::Instance() would create a view just to hide it.
  if (LoadingView* view = runtime_.Get<LoadingView::State>().instance.Get()) view->Hide();
}

}  // namespace glorvin
