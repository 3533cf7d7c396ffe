/*
 * Loads and lists the player's past requests through a chain of three requests: Show asks for the
 * balances, then Fetch asks for the coin records and, from its own reply, for the money records.
 * Only the last reply fills in the totals and calls Layout, so the rows appear together. Each
 * reply is checked against `generation_`, which ties it to the Show that started the chain.
 */
#include "ui/wallet/HistoryPanel.h"

#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/StringConst.h"
#include "net/DataScript.h"
#include "net/NetworkManager.h"
#include "platform/Settings.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "sdk/Kiv.h"
#include "ui/dialogs/HostActions.h"
#include "ui/wallet/AlertPanel.h"
#include "ui/wallet/WalletTexts.h"
#include "wire/AssetType.h"
#include "wire/NumberText.h"

namespace glorvin {

void HistoryPanel::ReadProperties(HistoryPanel& panel, PropertyReader& reader) {
  BasePanel::ReadProperties(panel, reader);
  reader.ReadComponent<Text>("amountText", panel.amountText);
  reader.ReadComponent<Text>("coinAmountText", panel.coinAmountText);
  reader.Read("itemOri", panel.itemOri);
  reader.ReadNode("parent", panel.parent);
  reader.ReadNode("noDataObj", panel.noDataObj);
  reader.ReadComponent<UIImage>("bg", panel.bg);
  reader.Read("moneyBg", panel.moneyBg);
}

std::string HistoryPanel::FailedNoticeKey(const std::string& id) { return WalletTexts::FAILED_NOTICE_PREFIX + id; }

bool HistoryPanel::Shown() const { return GetNode().ActiveSelf(); }

void HistoryPanel::Show(int32_t kind) {
  BasePanel::Show();
  GetNode().SetAsLastSibling();
  type = kind;
  if (noDataObj) noDataObj->SetActive(false);
  rows.Recycle();
  withdrawDatas.clear();
  if (bg && !moneyBg.empty()) bg->SetSprite(moneyBg);
  if (amountText) amountText->text = "";
  if (coinAmountText) coinAmountText->text = "";
  // Makes replies to an earlier Show stale. If the panel is shown twice, the first chain carries 1
  // and finds 2 here, so it stops and its records are not added to the new list a second time.
  const uint64_t generation = ++generation_;
  // A failed withdrawal was refunded: the balances as the server has them now, whatever comes.
  Ref<HistoryPanel> self(this);
  Runtime& runtime = GetScene().GetRuntime();
  runtime.Get<NetworkManager>().FetchAccount(
      -1, [self, generation, &runtime](bool success, const std::string&, const auto& list) {
        HistoryPanel* panel = self.Get();
        if (!panel || panel->generation_ != generation) return;
        if (success && list) runtime.Get<DataScript>().RefreshBalance(*list);
        // Asked for even when the balance request failed; only the refresh depends on its success.
        panel->Fetch(AssetNumber(AssetType::Coin), generation);
      });
}

// Layout has not run at this point, so no rows are listed and the totals stay blank, even if the
// coin records had already arrived.
void HistoryPanel::Failed() {
  if (noDataObj) noDataObj->SetActive(true);
  Kiv::ShowToast(StringConst::NETWORK_ERROR);
}

void HistoryPanel::Fetch(int32_t kind, uint64_t generation) {
  Ref<HistoryPanel> self(this);
  GetScene().GetRuntime().Get<NetworkManager>().FetchWithdrawHistory(
      kind, [self, kind, generation](bool success, const std::string&, float total, const auto& list) {
        HistoryPanel* panel = self.Get();
        if (!panel || panel->generation_ != generation) return;
        if (!success || !list) return panel->Failed();
        // Appending keeps the order of the requests: two redemptions and three cash-outs take
        // indexes 0 to 1 and 2 to 4.
        panel->withdrawDatas.insert(panel->withdrawDatas.end(), list->begin(), list->end());
        if (kind == AssetNumber(AssetType::Coin)) {
          // Held until the money reply, when both totals are written together.
          panel->coinTotal_ = total;
          // The cash-outs after the redemptions.
          panel->Fetch(AssetNumber(AssetType::Money), generation);
          return;
        }
        const std::string& currency = AppConfig::Instance().CURRENCY;
        if (panel->amountText) panel->amountText->text = GeneralText(total) + " " + currency;
        if (panel->coinAmountText) panel->coinAmountText->text = GeneralText(panel->coinTotal_) + " " + currency;
        panel->Layout();
      });
}

void HistoryPanel::Layout() {
  Settings& settings = GetScene().GetRuntime().Get<Settings>();
  if (noDataObj) noDataObj->SetActive(withdrawDatas.empty());
  bool alerted = false;
  for (size_t i = 0; i < withdrawDatas.size(); ++i) {
    WithdrawData& record = withdrawDatas[i];
    record.type = type;
    if (parent) {
      if (HistoryItem* row = rows.Take(GetScene().GetRuntime(), itemOri, *parent)) {
        row->Fill(record);
        row->GetNode().SetName(std::to_string(i));
        // Pooled rows may sit anywhere under the parent; moving each one to the end as it is
        // filled puts them in list order.
        row->GetNode().SetAsLastSibling();
      }
    }
    if (record.billStatus != 2) continue;
    const std::string key = FailedNoticeKey(record.id);
    // The presence of the key is what counts, not the 0 stored in it.
    if (!alerted && !settings.HasKey(key)) {
      if (AlertPanel* alert = wallet.alert.Get()) {
        alert->Show(AlertPanel::ALERT_ERROR, WalletTexts::ABNORMAL, WalletTexts::ABNORMAL_TEXT, WalletTexts::CONTACT_US,
                    [] { HostActions::SendSupportMail(WalletTexts::WITHDRAWAL_ERROR_MAIL); });
        alerted = true;
      }
    }
    // Marked whether or not an alert opened for this record: three new failures in one layout give
    // one alert and three marks, and the next layout gives none.
    settings.SetInt(key, 0);
  }
}

}  // namespace glorvin
