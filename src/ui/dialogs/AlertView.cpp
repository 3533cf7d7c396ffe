/*
 * Shows an account notice with the player's id and a button that starts a support mail. OnCreate
 * sets the runtime's `single` flag, so a view made by any route, not just OpenOnce, stops later
 * OpenOnce calls.
 */
#include "ui/dialogs/AlertView.h"

#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/Util.h"
#include "scene/Text.h"
#include "scene/widgets/Button.h"
#include "ui/UICanvas.h"
#include "ui/ViewLayers.h"

namespace glorvin {

bool AlertView::Single() { return Runtime::Current().Get<State>().single; }

void AlertView::OpenOnce() {
  if (Single()) return;
  // If no view could be made, OnCreate has not set the flag, and a later call tries again.
  if (AlertView* view = UICanvas::Instance().GotoView<AlertView>()) view->ShowAccountException();
}

void AlertView::BindFields() {
  titleText = Bind<Text>("TitleText");
  contentText = Bind<Text>("ContentText");
  otherText = Bind<Text>("OtherText");
  closeBtn = Bind<Button>("CloseBtn");
  doneBtn = Bind<Button>("DoneBtn");
}

void AlertView::OnCreate() {
  UIView::OnCreate();
  SetOrderInLayer(ViewLayers::DIALOG);
  OnClick(closeBtn, [this] { RemoveFromSuperview(); });
  OnClick(doneBtn, [] { Util::SendEmail(TITLE); });
  GetRuntime().Get<State>().single = true;
}

void AlertView::ShowAccountException() {
  SetText(titleText, TITLE);
  SetText(contentText, CONTENT);
  const AppConfig& config = AppConfig::Instance();
  // Without user info the line reads just "User ID:".
  SetText(otherText, "User ID:" + (config.userInfo ? config.userInfo->uid : std::string()));
}

}  // namespace glorvin
