#pragma once
// The gift cards coins can be redeemed for (every offer of the coin list that is not PayPal), the
// coin balance and what it is worth in dollars. A player who never redeemed and cannot afford the
// cheapest card gets the reject dialog, whose close hides the panel. An offer without a positive
// coinAmount has no price: it is left out, with an error line.

#include <optional>

#include "ui/wallet/OfferPanel.h"

namespace glorvin {

class PropertyReader;
class Text;

class CoinPanel final : public OfferPanel {
 public:
  static constexpr const char* TYPE_NAME = "CoinPanel";

  Text* moneyAmountText = nullptr;

  static void ReadProperties(CoinPanel& panel, PropertyReader& reader);

 protected:
  AssetType Kind() const override { return AssetType::Coin; }
  const char* HistoryEvent() const override { return "Redeem_his"; }
  void ShowBalance() override;
  void Layout() override;

 private:
  // Dollars per 1000 coins, from the first card that has a price.
  std::optional<double> rate_;
};

}  // namespace glorvin
