#pragma once
// What the coin list (CoinPanel) and the cash list (MoneyPanel) share: Show asks the account
// server for the balances (so that a refund or a grant made meanwhile shows), then for the offers
// of the panel's kind, and opens the panel with their rows once they come. A failed list leaves
// the panel as it was, with a toast; an answer to an older Show is dropped. The balance label
// follows every balance the server reports. The history button opens the history.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "ui/BasePanel.h"
#include "ui/wallet/RowPool.h"
#include "ui/wallet/WalletPanels.h"
#include "ui/wallet/WithdrawItem.h"
#include "wire/AssetType.h"
#include "wire/WithdrawRecords.h"

namespace glorvin {

class Node;
class PropertyReader;
class Text;

class OfferPanel : public BasePanel {
 public:
  Text* amountText = nullptr;
  // The row template, "UIViews/Wallet/..." (a template path).
  std::string oriItem;
  Node* parent = nullptr;
  Node* historyBtn = nullptr;
  // Shown when the list holds no offer the panel can show.
  Node* emptyObj = nullptr;
  std::vector<WithdrawData> withdrawDatas;
  RowPool<WithdrawItem> rows;
  WalletPanels wallet;

  void Show() override;
  // Opens the panel with `list` as the server's answer: the rows again, the reject dialog when due.
  void Present(std::vector<WithdrawData> list);
  bool Shown() const;

  static void ReadProperties(OfferPanel& panel, PropertyReader& reader);

 protected:
  virtual AssetType Kind() const = 0;
  virtual const char* HistoryEvent() const = 0;
  // The balance labels, from the session balances.
  virtual void ShowBalance() = 0;
  // A new list is in withdrawDatas and the rows are back in the pool.
  virtual void Layout() = 0;

  void Awake() override;
  // A row for `option` at sibling position `index`; nullptr when the row template fails.
  WithdrawItem* AddRow(const WithdrawData& option, size_t index);
  void ShowEmpty(bool empty);

 private:
  void FetchOffers(uint64_t generation);

  uint64_t generation_ = 0;
  Connection balance_;
};

}  // namespace glorvin
