#pragma once
// One offer of the coin or cash list: its face value and, for a gift card, its coin price. A tap
// (clicks only, so the list still scrolls under a drag) opens the withdrawal form when the
// balance covers the offer, and otherwise the alert that says how much is needed.

#include "scene/Component.h"
#include "ui/wallet/WalletPanels.h"
#include "wire/WithdrawRecords.h"

namespace glorvin {

class PropertyReader;
class Text;

class WithdrawItem final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "WithdrawItem";

  Text* amountText = nullptr;
  Text* tipsText = nullptr;
  WithdrawData data;
  WalletPanels wallet;

  void Fill(const WithdrawData& option);
  void OnClicked();

  static void ReadProperties(WithdrawItem& item, PropertyReader& reader);

 protected:
  void Awake() override;
};

}  // namespace glorvin
