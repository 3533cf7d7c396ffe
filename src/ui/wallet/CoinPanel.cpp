/*
 * Builds the gift-card rows and the coin balance. Layout goes through the offers once, adding
 * rows, taking the dollar rate from the first priced card and finding the lowest price;
 * ShowBalance then uses that rate, so it has to be called after the loop.
 */
#include "ui/wallet/CoinPanel.h"

#include "base/Log.h"
#include "base/Runtime.h"
#include "economy/RemoteArchiveManager.h"
#include "net/DataScript.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "ui/wallet/RejectPanel.h"
#include "ui/wallet/WalletTexts.h"
#include "ui/wallet/WithdrawOption.h"
#include "wire/NumberText.h"

namespace glorvin {

void CoinPanel::ReadProperties(CoinPanel& panel, PropertyReader& reader) {
  OfferPanel::ReadProperties(panel, reader);
  reader.ReadComponent<Text>("moneyAmountText", panel.moneyAmountText);
}

void CoinPanel::ShowBalance() {
  const float coins = GetScene().GetRuntime().Get<DataScript>().amountCoins;
  if (amountText) amountText->text = GroupedText(coins);
  if (moneyAmountText) {
    // With a rate of 0.5, 12000 coins show as "$6.00" (12000 * 0.5 / 1000). Without a priced card
    // the text is blank.
    moneyAmountText->text = rate_ ? "$" + FixedText(static_cast<double>(coins) * *rate_ / 1000.0, 2) : "";
  }
}

void CoinPanel::Layout() {
  Runtime& runtime = GetScene().GetRuntime();
  rate_.reset();
  std::optional<int64_t> cheapest;
  size_t shown = 0;
  for (size_t i = 0; i < withdrawDatas.size(); ++i) {
    WithdrawData& option = withdrawDatas[i];
    // Skipped before the price check, so a PayPal offer is never logged as a card without a price.
    if (option.paymentType == WalletTexts::PAYPAL) continue;
    const std::optional<int64_t> price = WithdrawOption::CoinPrice(option);
    if (!price) {
      runtime.Get<Log>().Error("Gift card " + option.id + " (" + GeneralText(option.amount) +
                               "): its coinAmount is not above 0, so it has no coin price; it is not shown");
      continue;
    }
    if (!rate_) rate_ = option.coinAmount;
    option.type = AssetNumber(AssetType::Coin);
    if (AddRow(option, i)) ++shown;
    if (!cheapest || *price < *cheapest) cheapest = price;
  }
  ShowEmpty(shown == 0);
  ShowBalance();

  const float coins = runtime.Get<DataScript>().amountCoins;
  // Strictly less: a player who holds exactly the lowest price can redeem and is not stopped. With
  // no priced card there is nothing to reach, and no dialog.
  if (cheapest && runtime.Get<RemoteArchiveManager>().remoteArchive.times_withdraw == 0 &&
      static_cast<double>(coins) < static_cast<double>(*cheapest)) {
    if (RejectPanel* reject = wallet.reject.Get()) {
      Ref<CoinPanel> self(this);
      reject->Show(0, "Reach " + GroupedText(*cheapest) + " Coins to Redeem with Amazon gift card", [self] {
        if (CoinPanel* panel = self.Get()) panel->Hide();
      });
    }
  }
}

}  // namespace glorvin
