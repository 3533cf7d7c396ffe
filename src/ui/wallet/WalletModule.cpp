/*
 * Ties each wallet component's type name to the function that fills its fields from a template, so
 * that templates can name these components.
 */
#include "ui/wallet/WalletModule.h"

#include "scene/templates/ComponentRegistry.h"
#include "ui/wallet/AlertPanel.h"
#include "ui/wallet/CoinPanel.h"
#include "ui/wallet/HistoryItem.h"
#include "ui/wallet/HistoryPanel.h"
#include "ui/wallet/MoneyPanel.h"
#include "ui/wallet/RejectPanel.h"
#include "ui/wallet/WithdrawItem.h"
#include "ui/wallet/WithdrawPanel.h"

namespace glorvin {

void WalletModule::RegisterComponents(ComponentRegistry& registry) {
  registry.Register<CoinPanel>(CoinPanel::TYPE_NAME, &CoinPanel::ReadProperties);
  // MoneyPanel has no ReadProperties of its own, and the one it inherits takes an OfferPanel&. The
  // lambda accepts the MoneyPanel& and passes it on as its base, so fields added to MoneyPanel
  // would need a reader of their own here.
  registry.Register<MoneyPanel>(MoneyPanel::TYPE_NAME, [](MoneyPanel& panel, PropertyReader& reader) {
    OfferPanel::ReadProperties(panel, reader);
  });
  registry.Register<WithdrawItem>(WithdrawItem::TYPE_NAME, &WithdrawItem::ReadProperties);
  registry.Register<WithdrawPanel>(WithdrawPanel::TYPE_NAME, &WithdrawPanel::ReadProperties);
  registry.Register<HistoryPanel>(HistoryPanel::TYPE_NAME, &HistoryPanel::ReadProperties);
  registry.Register<HistoryItem>(HistoryItem::TYPE_NAME, &HistoryItem::ReadProperties);
  registry.Register<RejectPanel>(RejectPanel::TYPE_NAME, &RejectPanel::ReadProperties);
  registry.Register<AlertPanel>(AlertPanel::TYPE_NAME, &AlertPanel::ReadProperties);
}

}  // namespace glorvin
