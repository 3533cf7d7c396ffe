/*
 * Fills the alert from its template and runs its cycle of Show and Hide. A tap, the button and the
 * back key all end in Hide, which undoes what Show set up: it pops the back-key handler, takes out
 * the callback and closes the node before calling it.
 */
#include "ui/wallet/AlertPanel.h"

#include "anim/Ease.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "ui/ButtonClickHelper.h"
#include "ui/ViewTweens.h"

namespace glorvin {

void AlertPanel::ReadProperties(AlertPanel& alert, PropertyReader& reader) {
  reader.ReadNode("panel", alert.panel);
  reader.ReadComponent<UIImage>("icon", alert.icon);
  reader.ReadComponent<Text>("titleText", alert.titleText);
  reader.ReadComponent<Text>("subText", alert.subText);
  reader.ReadComponent<Text>("btnText", alert.btnText);
  reader.ReadNode("btn", alert.btn);
  if (const nlohmann::json* list = reader.Raw("sprites")) {
    if (!list->is_array()) return reader.Fail("sprites", "must be a list of sprite names, one per alert kind");
    for (const auto& name : *list) {
      if (!name.is_string()) return reader.Fail("sprites", "must be a list of sprite names, one per alert kind");
      alert.sprites.push_back(name.get<std::string>());
    }
  }
}

void AlertPanel::Awake() {
  BasePanel::Awake();
  Ref<AlertPanel> self(this);
  const auto close = [self](Node&) {
    if (AlertPanel* alert = self.Get()) alert->Hide();
  };
  ButtonClickHelper::AddClickEvent(&GetNode(), close);
  ButtonClickHelper::AddClickEvent(btn, close);
}

bool AlertPanel::Shown() const { return GetNode().ActiveSelf(); }

void AlertPanel::Show(int type, const std::string& title, const std::string& sub, const std::string& button,
                      std::function<void()> callback) {
  Node& node = GetNode();
  node.SetActive(true);
  node.SetAsLastSibling();
  // A kind without a sprite keeps the icon already there: with three sprites, kinds 0 to 2 set
  // one, while -1 and 3 change nothing.
  if (icon && type >= 0 && static_cast<size_t>(type) < sprites.size())
    icon->SetSprite(sprites[static_cast<size_t>(type)]);
  if (titleText) titleText->text = title;
  if (subText) subText->text = sub;
  if (btnText) btnText->text = button;
  alertOkClicked = std::move(callback);
  if (auto* dim = node.GetComponent<UIImage>()) ViewTweens::AlphaFrom(*dim, 0, DIM_ALPHA, SHOW_DURATION);
  if (panel) ViewTweens::ScaleFrom(*panel, START_SCALE, 1, SHOW_DURATION, Ease::OutBounce);
  Ref<AlertPanel> self(this);
  escape_.Push([self] {
    if (AlertPanel* alert = self.Get()) alert->Hide();
  });
}

void AlertPanel::Hide() {
  // Matches the Push in Show.
  escape_.Pop();
  // Taken out of the field before it runs, so a second Hide finds nothing to call and a callback
  // that shows the alert again can store its own. The explicit null is needed because a moved-from
  // std::function is left in an unspecified state.
  std::function<void()> callback = std::move(alertOkClicked);
  alertOkClicked = nullptr;
  // Closed before the callback runs, so that a callback that opens the alert again keeps it open.
  GetNode().SetActive(false);
  if (callback) callback();
}

}  // namespace glorvin
