/*
 * Dresses one dialog for either asset and hands control back to its opener through a callback.
 * Show stores the callback and puts an entry on the back-key stack; Hide takes the entry off and
 * runs the callback last.
 */
#include "ui/wallet/RejectPanel.h"

#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "scene/UIImage.h"

namespace glorvin {

void RejectPanel::ReadProperties(RejectPanel& panel, PropertyReader& reader) {
  BasePanel::ReadProperties(panel, reader);
  reader.ReadComponent<UIImage>("icon", panel.icon);
  reader.ReadComponent<UIImage>("btn", panel.btn);
  reader.ReadComponent<Text>("titleText", panel.titleText);
  reader.Read("coinIcon", panel.coinIcon);
  reader.Read("cashIcon", panel.cashIcon);
  reader.Read("coinBtn", panel.coinBtn);
  reader.Read("cashBtn", panel.cashBtn);
}

bool RejectPanel::Shown() const { return GetNode().ActiveSelf(); }

void RejectPanel::Show(int type, const std::string& title, std::function<void()> callback) {
  closeCallback = std::move(callback);
  Node& node = GetNode();
  node.SetActive(true);
  node.SetAsLastSibling();
  const bool coins = type == 0;
  if (icon) {
    icon->SetSprite(coins ? coinIcon : cashIcon);
    icon->SetNativeSize();
  }
  if (btn) btn->SetSprite(coins ? coinBtn : cashBtn);
  if (titleText) titleText->text = title;
  Ref<RejectPanel> self(this);
  // The entry holds a Ref, not a bare pointer, because it may outlast the panel.
  escape_.Push([self] {
    if (RejectPanel* panel = self.Get()) panel->Hide();
  });
}

void RejectPanel::Hide() {
  escape_.Pop();
  // Taken out before it runs, so a callback that calls Show again can store a new one without it
  // being cleared here.
  std::function<void()> callback = std::move(closeCallback);
  closeCallback = nullptr;
  GetNode().SetActive(false);
  if (callback) callback();
}

}  // namespace glorvin
