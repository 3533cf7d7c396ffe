/*
 * Lists the cash-out offers and the cash balance. Layout takes the currency sign from the first
 * offer before it calls ShowBalance, which puts it in front of the amount, and finds the smallest
 * offer while adding the rows.
 */
#include "ui/wallet/MoneyPanel.h"

#include <optional>

#include "base/Runtime.h"
#include "economy/RemoteArchiveManager.h"
#include "net/DataScript.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "ui/wallet/RejectPanel.h"
#include "wire/NumberText.h"

namespace glorvin {

void MoneyPanel::ShowBalance() {
  if (amountText) amountText->text = sign_ + GeneralText(GetScene().GetRuntime().Get<DataScript>().amountMoney);
}

void MoneyPanel::Layout() {
  Runtime& runtime = GetScene().GetRuntime();
  // An empty list keeps the sign from the previous layout.
  if (!withdrawDatas.empty()) sign_ = withdrawDatas.front().symbol;
  std::optional<float> smallest;
  for (size_t i = 0; i < withdrawDatas.size(); ++i) {
    WithdrawData& option = withdrawDatas[i];
    option.type = AssetNumber(AssetType::Money);
    AddRow(option, i);
    if (!smallest || option.amount < *smallest) smallest = option.amount;
  }
  ShowEmpty(withdrawDatas.empty());
  ShowBalance();

  const float cash = runtime.Get<DataScript>().amountMoney;
  // With offers of 10 and 5 and a balance of 4.5, the dialog names 5; a balance of exactly 5 opens
  // none.
  if (smallest && *smallest > cash && runtime.Get<RemoteArchiveManager>().remoteArchive.times_withdraw_cash == 0) {
    if (RejectPanel* reject = wallet.reject.Get()) {
      Ref<MoneyPanel> self(this);
      reject->Show(8, "Reach " + withdrawDatas.front().symbol + GeneralText(*smallest) + " cash out with PayPal.",
                   [self] {
                     if (MoneyPanel* panel = self.Get()) panel->Hide();
                   });
    }
  }
}

}  // namespace glorvin
