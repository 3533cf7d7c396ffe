#pragma once
// The PayPal cash-out amounts and the cash balance, shown after the currency sign of the offers
// ("$ " until a list has come). A player who never cashed out and has less than the smallest
// amount gets the reject dialog, whose close hides the panel.

#include <string>

#include "ui/wallet/OfferPanel.h"

namespace glorvin {

class MoneyPanel final : public OfferPanel {
 public:
  static constexpr const char* TYPE_NAME = "MoneyPanel";
  static constexpr const char* FIRST_SIGN = "$ ";

  // The sign before the balance: the first offer's symbol, whatever its length.
  const std::string& CurrencySign() const { return sign_; }

 protected:
  AssetType Kind() const override { return AssetType::Money; }
  const char* HistoryEvent() const override { return "Cashout_his"; }
  void ShowBalance() override;
  void Layout() override;

 private:
  std::string sign_ = FIRST_SIGN;
};

}  // namespace glorvin
