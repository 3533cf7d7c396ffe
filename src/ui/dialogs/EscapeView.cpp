/*
 * Asks whether to leave the game, fading in the background and bouncing the panel as it appears.
 * The show handler pushes an escape entry and the removal handler pops it, so the two stay paired
 * however the view closes. Staying removes the view; leaving asks the Host to quit.
 */
#include "ui/dialogs/EscapeView.h"

#include <exception>

#include "base/Log.h"
#include "base/Runtime.h"
#include "platform/Host.h"
#include "scene/UIImage.h"
#include "scene/widgets/Button.h"
#include "sdk/Kiv.h"
#include "ui/ViewLayers.h"
#include "ui/ViewTweens.h"

namespace glorvin {

namespace {

// Leaving or staying must not depend on the analytics call.
void TrackSafely(Log& log, const char* event) {
  // Only exceptions derived from std::exception are caught; they are logged and the caller carries
  // on.
  try {
    Kiv::EventTracker().Track(event);
  } catch (const std::exception& e) {
    log.Error(std::string("Cannot record ") + event + ": " + e.what());
  }
}

}  // namespace

void EscapeView::BindFields() {
  okBtn = Bind<Button>("OkBtn");
  exitBtn = Bind<Button>("ExitBtn");
  panel = BindNode("Panel");
}

void EscapeView::OnCreate() {
  UIView::OnCreate();
  SetOrderInLayer(ViewLayers::DIALOG);
}

void EscapeView::RegisterUIViewDelegate() {
  didShowDelegate
      .Connect([this](UIView&) {
        if (UIImage* background = BackgroundImage()) {
          ViewTweens::AlphaFrom(*background, 0, BACKGROUND_ALPHA, SHOW_DURATION);
        }
        // The panel grows from 0.6 to full size over the same 0.3 seconds as the fade.
        if (panel) ViewTweens::ScaleFrom(*panel, PANEL_START_SCALE, 1, SHOW_DURATION, Ease::OutBounce);
        // The entry checks a Ref, so it does nothing once the view is gone.
        Ref<EscapeView> self(this);
        escape_.Push([self] {
          if (EscapeView* view = self.Get()) view->RemoveFromSuperview();
        });
      })
      .Release();
  didRemoveFromSuperviewDelegate.Connect([this](UIView&) { escape_.Pop(); }).Release();
  OnClick(okBtn, [this] { Stay(); });
  OnClick(exitBtn, [this] { Exit(); });
}

void EscapeView::Stay() {
  TrackSafely(GetLog(), "Exit_play");
  RemoveFromSuperview();
}

void EscapeView::Exit() {
  TrackSafely(GetLog(), "Exit_X");
  GetRuntime().Get<Host>().Quit();
}

}  // namespace glorvin
