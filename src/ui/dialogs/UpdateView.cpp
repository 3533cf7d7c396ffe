/*
 * Shows an update's text and makes both buttons act on the copy of the strategy that SetData
 * keeps. SetData has to be called after the view is opened, since the handlers read the kind of
 * update and the link from that copy.
 */
#include "ui/dialogs/UpdateView.h"

#include "base/Runtime.h"
#include "platform/Host.h"
#include "scene/Text.h"
#include "scene/widgets/Button.h"
#include "sdk/Kiv.h"

namespace glorvin {

void UpdateView::BindFields() {
  contentText = Bind<Text>("ContentText");
  updateBtn = Bind<Button>("UpdateBtn");
  closeBtn = Bind<Button>("CloseBtn");
}

void UpdateView::OnCreate() {
  UIView::OnCreate();
  OnClick(updateBtn, [this] { OnUpdate(); });
  OnClick(closeBtn, [this] { OnClose(); });
}

void UpdateView::SetData(const UpdateStrategy& update) {
  strategy = update;
  SetText(contentText, strategy.Content);
  if (strategy.isUpdate == NORMAL) Kiv::EventTracker().Track("Update_Show_Push_Normal");
  if (strategy.isUpdate == FORCED) Kiv::EventTracker().Track("Update_Show_Push_Force");
}

void UpdateView::OnUpdate() {
  if (strategy.isUpdate == NORMAL) Kiv::EventTracker().Track("Updated_Normal");
  if (strategy.isUpdate == FORCED) Kiv::EventTracker().Track("Updated_Force");
  // The prompt is not removed here, so it is still there when the player comes back from the page.
  GetRuntime().Get<Host>().OpenUrl(strategy.Url);
}

void UpdateView::OnClose() {
  if (strategy.isUpdate == NORMAL) {
    RemoveFromSuperview();
    Kiv::EventTracker().Track("Update_Close_Push_Normal");
  } else if (strategy.isUpdate == FORCED) {
    // Tracked before Quit, because code after a quit request may not get to run.
    Kiv::EventTracker().Track("Update_Close_Push_Force");
    GetRuntime().Get<Host>().Quit();
  }
}

}  // namespace glorvin
