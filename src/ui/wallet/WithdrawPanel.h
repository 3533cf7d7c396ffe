#pragma once
// The withdrawal form for one offer: the payee's account typed twice (a PayPal account is its
// e-mail address), the notices with the support address, and the submit button.
//
// Both fields are trimmed of the white space around them before they are compared, checked and
// sent. Submit is greyed and taps on it are ignored while a request is out. An accepted request
// at once shows the success alert (closing it hides the form), counts the redemption or cash-out
// in the server archive, sends the archive up and opens the offer list again (which brings the
// new balances); a refused one shows "Submit failed", with the daily-limit text for "20008".

#include <string>

#include "ui/BasePanel.h"
#include "ui/wallet/WalletPanels.h"
#include "wire/WithdrawRecords.h"

namespace glorvin {

class InputField;
class Node;
class PropertyReader;
class Text;
class UIImage;

class WithdrawPanel final : public BasePanel {
 public:
  static constexpr const char* TYPE_NAME = "WithdrawPanel";

  Text* titleText = nullptr;
  Text* subText = nullptr;
  InputField* emailInputField = nullptr;
  InputField* confirmInputField = nullptr;
  Text* emailPlaceholderText = nullptr;
  Text* confirmPlaceholderText = nullptr;
  Node* withdrawBtn = nullptr;
  Text* tipsText = nullptr;
  UIImage* bgImage = nullptr;
  std::string coinBgSprite;
  std::string moneyBgSprite;
  std::string coinBtnSprite;
  std::string moneyBtnSprite;
  WithdrawData data;
  WalletPanels wallet;

  void Show(const WithdrawData& option);
  // The submit button's work.
  void Submit();
  bool Submitting() const { return submitting_; }
  bool Shown() const;

  static void ReadProperties(WithdrawPanel& panel, PropertyReader& reader);

 protected:
  void Awake() override;

 private:
  void Accepted(const WithdrawData& option);
  void Refused(const std::string& message);
  void SetSubmitting(bool submitting);

  bool submitting_ = false;
};

}  // namespace glorvin
