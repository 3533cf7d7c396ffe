/*
 * Drives an offer list from button press to rows. Show runs two requests in a row, balances and
 * then offers, and the second answer reaches Present, which opens the panel and leaves the rows to
 * the subclass's Layout. Both callbacks hold a weak Ref and the generation of their Show, so they
 * do nothing once the panel is gone or a newer Show has begun.
 */
#include "ui/wallet/OfferPanel.h"

#include "base/Runtime.h"
#include "core/StringConst.h"
#include "net/AccountEvents.h"
#include "net/DataScript.h"
#include "net/NetworkManager.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "sdk/Kiv.h"
#include "ui/ButtonClickHelper.h"
#include "ui/wallet/HistoryPanel.h"

namespace glorvin {

void OfferPanel::ReadProperties(OfferPanel& panel, PropertyReader& reader) {
  BasePanel::ReadProperties(panel, reader);
  reader.ReadComponent<Text>("amountText", panel.amountText);
  reader.Read("oriItem", panel.oriItem);
  reader.ReadNode("parent", panel.parent);
  reader.ReadNode("historyBtn", panel.historyBtn);
  reader.ReadNode("emptyObj", panel.emptyObj);
}

void OfferPanel::Awake() {
  BasePanel::Awake();
  ShowBalance();
  ButtonClickHelper::AddClickEvent(
      historyBtn,
      [this](Node&) {
        if (HistoryPanel* history = wallet.history.Get()) history->Show(AssetNumber(Kind()));
        Kiv::EventTracker().Track(HistoryEvent());
      },
      Guard());
  // The reported amount is ignored: ShowBalance reads the session balances itself. The kind test
  // keeps a coin change from redrawing the cash label.
  balance_ = GetScene().GetRuntime().Get<AccountEvents>().onBalanceRefreshed.Connect([this](AssetType kind, float) {
    if (kind == Kind()) ShowBalance();
  });
}

bool OfferPanel::Shown() const { return GetNode().ActiveSelf(); }

void OfferPanel::Show() {
  // If Show runs twice, the calls get generations 1 and 2, and an answer that carries 1 no longer
  // matches generation_.
  const uint64_t generation = ++generation_;
  Ref<OfferPanel> self(this);
  Runtime& runtime = GetScene().GetRuntime();
  runtime.Get<NetworkManager>().FetchAccount(
      -1, [self, generation, &runtime](bool success, const std::string&, const auto& list) {
        OfferPanel* panel = self.Get();
        if (!panel || panel->generation_ != generation) return;
        // A failed balance request doesn't stop the chain; the offers are still fetched and the
        // session balances stay as they were.
        if (success && list) runtime.Get<DataScript>().RefreshBalance(*list);
        panel->FetchOffers(generation);
      });
}

void OfferPanel::FetchOffers(uint64_t generation) {
  Ref<OfferPanel> self(this);
  GetScene().GetRuntime().Get<NetworkManager>().FetchWithdrawList(
      AssetNumber(Kind()), [self, generation](bool success, const std::string&, float, const auto& list) {
        OfferPanel* panel = self.Get();
        if (!panel || panel->generation_ != generation) return;
        if (!success || !list) {
          Kiv::ShowToast(StringConst::NETWORK_ERROR);
          return;
        }
        panel->Present(*list);
      });
}

void OfferPanel::Present(std::vector<WithdrawData> list) {
  // The qualified call matters: a plain Show() would dispatch to OfferPanel::Show and start the
  // requests again.
  BasePanel::Show();
  rows.Recycle();
  withdrawDatas = std::move(list);
  Layout();
}

WithdrawItem* OfferPanel::AddRow(const WithdrawData& option, size_t index) {
  if (!parent) return nullptr;
  WithdrawItem* row = rows.Take(GetScene().GetRuntime(), oriItem, *parent);
  if (!row) return nullptr;
  row->wallet = wallet;
  row->Fill(option);
  // Scripts and tests reach a row by its offer's place in the list.
  row->GetNode().SetName(std::to_string(index));
  // The pool gives back its last row first: rows 0, 1, 2 return as 2, 1, 0, so each must be moved
  // to its offer's place.
  row->GetNode().SetSiblingIndex(static_cast<int>(index));
  return row;
}

void OfferPanel::ShowEmpty(bool empty) {
  if (emptyObj) emptyObj->SetActive(empty);
}

}  // namespace glorvin
