/*
 * Runs a withdrawal from an empty form to the server's verdict. Show copies the offer and dresses
 * the form for cash or gift card; Submit checks the typed account, locks the button and sends the
 * request; the answer unlocks it and goes to Accepted or Refused. The submitting_ flag is the
 * lock, and Show leaves it alone, so a form opened again during a request stays locked until the
 * answer comes.
 */
#include "ui/wallet/WithdrawPanel.h"

#include "base/Log.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/Util.h"
#include "economy/RemoteArchiveManager.h"
#include "net/NetworkManager.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/widgets/InputField.h"
#include "sdk/Kiv.h"
#include "ui/ButtonClickHelper.h"
#include "ui/UIView.h"
#include "ui/wallet/AlertPanel.h"
#include "ui/wallet/CoinPanel.h"
#include "ui/wallet/MoneyPanel.h"
#include "ui/wallet/WalletTexts.h"
#include "ui/wallet/WithdrawOption.h"
#include "wire/AssetType.h"
#include "wire/Json.h"
#include "wire/NumberText.h"

namespace glorvin {

void WithdrawPanel::ReadProperties(WithdrawPanel& panel, PropertyReader& reader) {
  BasePanel::ReadProperties(panel, reader);
  reader.ReadComponent<Text>("titleText", panel.titleText);
  reader.ReadComponent<Text>("subText", panel.subText);
  reader.ReadComponent<InputField>("emailInputField", panel.emailInputField);
  reader.ReadComponent<InputField>("confirmInputField", panel.confirmInputField);
  reader.ReadComponent<Text>("emailPlaceholderText", panel.emailPlaceholderText);
  reader.ReadComponent<Text>("confirmPlaceholderText", panel.confirmPlaceholderText);
  reader.ReadNode("withdrawBtn", panel.withdrawBtn);
  reader.ReadComponent<Text>("tipsText", panel.tipsText);
  reader.ReadComponent<UIImage>("bgImage", panel.bgImage);
  reader.Read("coinBgSprite", panel.coinBgSprite);
  reader.Read("moneyBgSprite", panel.moneyBgSprite);
  reader.Read("coinBtnSprite", panel.coinBtnSprite);
  reader.Read("moneyBtnSprite", panel.moneyBtnSprite);
}

void WithdrawPanel::Awake() {
  BasePanel::Awake();
  ButtonClickHelper::AddClickEvent(
      withdrawBtn, [this](Node&) { Submit(); }, Guard());
}

bool WithdrawPanel::Shown() const { return GetNode().ActiveSelf(); }

void WithdrawPanel::Show(const WithdrawData& option) {
  BasePanel::Show();
  GetNode().SetAsLastSibling();
  data = option;
  GetScene().GetLog().Debug("Withdrawal form for " + ToJsonText(option, NullPolicy::Write));
  if (emailInputField) emailInputField->SetText("");
  if (confirmInputField) confirmInputField->SetText("");
  // Hidden first because a gift card shown earlier may have left it visible; only the gift-card
  // branch below turns it on again.
  if (subText) subText->GetNode().SetActive(false);

  const bool cash = WithdrawOption::IsCash(option);
  if (bgImage) bgImage->SetSprite(cash ? moneyBgSprite : coinBgSprite);
  if (auto* button = withdrawBtn ? withdrawBtn->GetComponent<UIImage>() : nullptr) {
    button->SetSprite(cash ? moneyBtnSprite : coinBtnSprite);
  }
  // The common start of both titles: amount 5, asset type "USD" and payment type "Paypal" make "5
  // USD Paypal account transfer" for cash.
  const std::string head = GeneralText(option.amount) + " " + option.assetType + " " + option.paymentType;
  const std::string& support = AppConfig::Instance().EMAIL;
  std::string notice;
  if (cash) {
    if (titleText) titleText->text = head + WalletTexts::PAYPAL_TRANSFER;
    if (emailPlaceholderText) emailPlaceholderText->text = WalletTexts::PAYPAL_PLACEHOLDER;
    if (confirmPlaceholderText) confirmPlaceholderText->text = WalletTexts::PAYPAL_CONFIRM_PLACEHOLDER;
    notice = WalletTexts::CASH_NOTICE + support;
  } else {
    if (titleText) titleText->text = head + WalletTexts::GIFT_CARD;
    if (subText) {
      const std::optional<int64_t> price = WithdrawOption::CoinPrice(option);
      subText->GetNode().SetActive(true);
      // An offer without a valid price shows "?" in place of the number.
      subText->text = (price ? GroupedText(*price) : std::string("?")) + WalletTexts::COINS_FOR_CHARGE;
    }
    if (emailPlaceholderText) emailPlaceholderText->text = WalletTexts::EMAIL_PLACEHOLDER;
    if (confirmPlaceholderText) confirmPlaceholderText->text = WalletTexts::EMAIL_CONFIRM_PLACEHOLDER;
    notice = WalletTexts::COIN_NOTICE + support;
  }
  if (tipsText) tipsText->text = notice + WalletTexts::PRIVACY_NOTICE;
}

// Sets the flag and the button together, since the greyed button alone wouldn't stop a direct call
// to Submit, which is public.
void WithdrawPanel::SetSubmitting(bool submitting) {
  submitting_ = submitting;
  UIView::SetButtonEnable(withdrawBtn, !submitting, false);
}

void WithdrawPanel::Submit() {
  if (submitting_) return;
  const std::string account = Util::TrimSpace(emailInputField ? emailInputField->GetText() : "");
  const std::string confirmation = Util::TrimSpace(confirmInputField ? confirmInputField->GetText() : "");
  // A missing input field counts as empty text. Two empty entries match here and go on to the
  // e-mail check.
  if (account != confirmation) {
    Kiv::ShowToast(WalletTexts::INCONSISTENT);
    return;
  }
  if (!Util::IsEmail(account)) {
    Kiv::ShowToast(WalletTexts::NOT_AN_EMAIL);
    return;
  }
  SetSubmitting(true);
  Ref<WithdrawPanel> self(this);
  // The callback carries its own copy, since Show may put another offer in `data` while the
  // request is out. The count and the list to reopen must follow the offer that was sent.
  const WithdrawData option = data;
  GetScene().GetRuntime().Get<NetworkManager>().FetchWithdrawResult(
      option.type, option.paymentType, confirmation, option.amount,
      [self, option](bool success, const std::string& msg, const auto&) {
        WithdrawPanel* panel = self.Get();
        if (!panel) return;
        // Unlocked before the outcome is handled, so a refused player can submit again.
        panel->SetSubmitting(false);
        if (success) {
          panel->Accepted(option);
        } else {
          panel->Refused(msg);
        }
      });
}

// Leaves the form open under the alert and hides it when the alert is closed. Without an alert
// panel nothing is shown and the form stays.
void WithdrawPanel::Refused(const std::string& message) {
  AlertPanel* alert = wallet.alert.Get();
  if (!alert) return;
  Ref<WithdrawPanel> self(this);
  // "20008" and "2103" have an explanation; for another message the alert carries its title with
  // an empty text, and the raw message isn't shown.
  const char* reason = message == WalletTexts::DAILY_LIMIT_CODE ? WalletTexts::DAILY_LIMIT
                       : message == WalletTexts::DUPLICATE_CODE ? WalletTexts::DUPLICATE
                                                                : "";
  alert->Show(AlertPanel::ALERT_ERROR, WalletTexts::SUBMIT_FAILED, reason, WalletTexts::OK, [self] {
    if (WithdrawPanel* panel = self.Get()) panel->Hide();
  });
}

// Takes the submitted offer as a parameter and does not read `data`, which may have changed by
// now.
void WithdrawPanel::Accepted(const WithdrawData& option) {
  Runtime& runtime = GetScene().GetRuntime();
  const bool cash = WithdrawOption::IsCash(option);
  RemoteArchive& archive = runtime.Get<RemoteArchiveManager>().remoteArchive;
  // The conditional yields the field itself, not a copy, so the increment lands in the archive. It
  // has to come before the asset report below, or the report would go up with the old count.
  ++(cash ? archive.times_withdraw_cash : archive.times_withdraw);
  if (AlertPanel* alert = wallet.alert.Get()) {
    Ref<WithdrawPanel> self(this);
    alert->Show(AlertPanel::ALERT_DONE, WalletTexts::SUBMITTED, WalletTexts::SUBMITTED_TEXT, WalletTexts::OK, [self] {
      if (WithdrawPanel* panel = self.Get()) panel->Hide();
    });
  }
  // The list again, with the balances the request left.
  if (cash) {
    // Starts the list's own requests and returns; the list opens when the offers arrive, without
    // waiting for the alert to be closed.
    if (MoneyPanel* money = wallet.money.Get()) money->Show();
  } else if (CoinPanel* coins = wallet.coin.Get()) {
    coins->Show();
  }
  // The archive with the new count goes up with an asset report that changes nothing.
  runtime.Get<NetworkManager>().FetchAssetsResult(0, ASSET_CODE_COIN, "00000",
                                                  [](bool, const std::string&, const auto&) {});
}

}  // namespace glorvin
