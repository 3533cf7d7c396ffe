#pragma once
// The player's past requests, gift-card redemptions first, then cash-outs, each list newest first
// as the server gives it, with the two totals shown apart (they are different kinds of payout).
// A failed history request, or two empty lists, shows the empty-list marker (with a toast for
// the failure). Show first asks for the balances, since a failed request has been refunded.
//
// Each failed withdrawal is announced once: the first layout that lists it opens "Withdrawal
// abnormal" (at most one alert per layout; its button writes to support) and every failed one
// listed is marked in the stored settings under "withdrawFailed_" + its id.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/BasePanel.h"
#include "ui/wallet/HistoryItem.h"
#include "ui/wallet/RowPool.h"
#include "ui/wallet/WalletPanels.h"
#include "wire/WithdrawRecords.h"

namespace glorvin {

class Node;
class PropertyReader;
class Text;
class UIImage;

class HistoryPanel final : public BasePanel {
 public:
  static constexpr const char* TYPE_NAME = "HistoryPanel";

  // The cash-out total, and the gift-card total beside it.
  Text* amountText = nullptr;
  Text* coinAmountText = nullptr;
  std::string itemOri;
  Node* parent = nullptr;
  Node* noDataObj = nullptr;
  UIImage* bg = nullptr;
  std::string moneyBg;
  RowPool<HistoryItem> rows;
  std::vector<WithdrawData> withdrawDatas;
  int32_t type = 0;
  WalletPanels wallet;

  void Show(int32_t kind);
  bool Shown() const;

  // The stored key that marks the failed withdrawal `id` as announced.
  static std::string FailedNoticeKey(const std::string& id);

  static void ReadProperties(HistoryPanel& panel, PropertyReader& reader);

 private:
  void Fetch(int32_t kind, uint64_t generation);
  void Failed();
  void Layout();

  float coinTotal_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace glorvin
