/*
 * Runs a star rating prompt whose texts arrive through a callback. Creation marks the guide as
 * shown, disables the submit button and requests the data; OnBusinessData keeps the first config,
 * and ChooseStar picks between its two sets of texts. Submit applies the same threshold to `score`
 * to choose between a web page and a mail, and both Submit and Close remove the view.
 */
#include "ui/dialogs/ScoreView.h"

#include <cstdlib>

#include "base/Log.h"
#include "core/AppConfig.h"
#include "platform/Host.h"
#include "platform/Settings.h"
#include "scene/Text.h"
#include "scene/widgets/Button.h"
#include "scene/widgets/Toggle.h"
#include "sdk/Kiv.h"
#include "ui/UICanvas.h"
#include "ui/ViewLayers.h"
#include "ui/dialogs/MailLink.h"

namespace glorvin {

void ScoreView::ShowScoreGuideView(Runtime& runtime) {
  // Only the key's presence counts, not its value.
  if (runtime.Get<Settings>().HasKey(SETTINGS_KEY)) return;
  UICanvas::Instance().GotoView<ScoreView>();
}

void ScoreView::BindFields() {
  closeBtn = Bind<Button>("CloseBtn");
  submitBtn = Bind<Button>("SubmitBtn");
  submitText = Bind<Text>("SubmitText");
  contentText = Bind<Text>("ContentText");
  submitIcon = BindNode("SubmitIcon");
  starList.clear();
  // Counts from 1 because the paths are "StarList/1" to "StarList/5"; star n therefore sits at
  // index n - 1.
  for (int i = 1; i <= STAR_COUNT; ++i) starList.push_back(Bind<Toggle>("StarList/" + std::to_string(i)));
}

void ScoreView::OnCreate() {
  UIView::OnCreate();
  SetOrderInLayer(ViewLayers::DIALOG);
  OnClick(closeBtn, [this] { Close(); });
  OnClick(submitBtn, [this] { Submit(); });
  for (Toggle* star : starList) {
    if (!star) continue;
    Node* node = &star->GetNode();
    OnClick(node, [this, node] {
      // The star's node is named after its number.
      ChooseStar(std::atoi(node->Name().c_str()));
    });
  }
  for (Toggle* star : starList) {
    if (star) star->SetIsOn(false);
  }
  business = ScoreGuideBusiness{};
  SetButtonEnable(submitBtn ? &submitBtn->GetNode() : nullptr, false, false);

  Runtime& runtime = GetRuntime();
  // Written on creation, not on submit, so a guide closed without a rating still counts as shown.
  runtime.Get<Settings>().SetInt(SETTINGS_KEY, 1);
  // The data may arrive after the view is gone, so the callback holds a Ref and checks it instead
  // of capturing `this`.
  Ref<ScoreView> self(this);
  Kiv::ImpMgr().loadBusinessData(
      BUSINESS_ID,
      [self](const std::string& json) {
        if (ScoreView* view = self.Get()) view->OnBusinessData(json);
      },
      [] {});
  Kiv::EventTracker().Track("Guide_Comment_Show");
}

// Empty JSON, a parse error or an empty config list leaves `business` and the displayed texts as
// they were.
void ScoreView::OnBusinessData(const std::string& json) {
  if (json.empty()) return;
  GetLog().Debug("haha:" + json);
  auto model = ParseRecord<ScoreGuideBusinessModel>(json);
  if (!model) {
    GetLog().Error("Rating guide business data: " + model.ErrorText());
    return;
  }
  if (model->configs.empty()) return;
  business = model->configs.front();
  SetTexts(business.text4, business.buttom4);
}

void ScoreView::ChooseStar(int stars) {
  SetButtonEnable(submitBtn ? &submitBtn->GetNode() : nullptr, true, false);
  score = stars;
  // Lights every star up to the chosen one: for 3, indexes 0, 1 and 2 are on, 3 and 4 off.
  for (size_t i = 0; i < starList.size(); ++i) {
    if (starList[i]) starList[i]->SetIsOn(static_cast<int>(i) < score);
  }
  if (score < STAR_COUNT) {
    SetTexts(business.text4, business.buttom4);
  } else {
    SetTexts(business.text, business.buttom_5);
  }
}

void ScoreView::SetTexts(const std::string& content, const std::string& button) {
  SetText(contentText, content);
  SetText(submitText, button);
  if (submitIcon) submitIcon->SetActive(button.empty());
}

void ScoreView::Submit() {
  if (score == 0) return;
  Kiv::EventTracker().Track("Guide_Comment_" + std::to_string(score));
  Host& host = GetRuntime().Get<Host>();
  if (score < STAR_COUNT) {
    host.OpenUrl(MailLink::Compose(business.email, "Glorvin_V" + AppConfig::Instance().VERSION_NAME, ""));
  } else if (!business.url.empty()) {
    host.OpenUrl(business.url);
  } else {
    GetLog().Debug("Rating guide: no page to open");
  }
  RemoveFromSuperview();
}

void ScoreView::Close() {
  Kiv::EventTracker().Track("Guide_Comment_X");
  RemoveFromSuperview();
}

}  // namespace glorvin
