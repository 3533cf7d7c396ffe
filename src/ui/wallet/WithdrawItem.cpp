/*
 * Turns an offer into a list row and decides what a tap on it does. Fill keeps its own copy of the
 * offer, and OnClicked later checks that copy against the session balances of the moment, so a
 * balance that changed after the list was laid out counts.
 */
#include "ui/wallet/WithdrawItem.h"

#include "base/Runtime.h"
#include "net/DataScript.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "ui/ButtonClickHelper.h"
#include "ui/wallet/AlertPanel.h"
#include "ui/wallet/WalletTexts.h"
#include "ui/wallet/WithdrawOption.h"
#include "ui/wallet/WithdrawPanel.h"
#include "wire/NumberText.h"

namespace glorvin {

void WithdrawItem::ReadProperties(WithdrawItem& item, PropertyReader& reader) {
  reader.ReadComponent<Text>("amountText", item.amountText);
  reader.ReadComponent<Text>("tipsText", item.tipsText);
}

void WithdrawItem::Awake() {
  ButtonClickHelper::AddOnlyClickEvent(
      &GetNode(), [this](Node&) { OnClicked(); }, Guard());
}

void WithdrawItem::Fill(const WithdrawData& option) {
  data = option;
  if (amountText) amountText->text = option.symbol + " " + GeneralText(option.amount);
  if (!tipsText) return;
  const std::optional<int64_t> price = WithdrawOption::CoinPrice(option);
  // Set to empty text for cash and for unpriced offers, because a pooled row may still carry the
  // tip of its former offer.
  tipsText->text = !WithdrawOption::IsCash(option) && price ? GroupedText(*price) + WalletTexts::COINS_FOR_CHARGE : "";
}

void WithdrawItem::OnClicked() {
  const DataScript& balances = GetScene().GetRuntime().Get<DataScript>();
  std::string shortfall;
  if (WithdrawOption::IsCash(data)) {
    if (data.amount > balances.amountMoney) {
      shortfall = "Reach " + data.symbol + GeneralText(data.amount) + " to cash out";
    }
  } else {
    const std::optional<int64_t> price = WithdrawOption::CoinPrice(data);
    // A gift card without a valid price can't be compared with the balance, so the tap does
    // nothing.
    if (!price) return;
    // A balance equal to the price passes: at 2500 coins, 2500 opens the form and 2499 brings the
    // alert.
    if (balances.amountCoins < static_cast<double>(*price)) {
      shortfall = "Reach " + GroupedText(*price) + " coins to cash out";
    }
  }
  if (!shortfall.empty()) {
    if (AlertPanel* alert = wallet.alert.Get()) {
      alert->Show(AlertPanel::ALERT_TIPS, shortfall, WalletTexts::PLAY_MORE, WalletTexts::PLAY, nullptr);
    }
    return;
  }
  if (WithdrawPanel* form = wallet.withdraw.Get()) form->Show(data);
}

}  // namespace glorvin
