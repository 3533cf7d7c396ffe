/*
 * Binds the drawer to its template's children, wires its buttons and runs its opening and closing.
 * Opening goes through the view stack, and the did-show delegate then fills in the id and starts
 * the dim and the slide. Closing is either animated (Close) or immediate (Leave), and both end in
 * RemoveFromSuperview. They share closing_, which stays set once raised, so a drawer on its way
 * out is not handed out again by Open.
 */
#include "ui/settings/SettingView.h"

#include "base/Log.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/Configuration.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "core/Util.h"
#include "net/DataScript.h"
#include "net/NetworkManager.h"
#include "scene/Node.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/widgets/Button.h"
#include "sdk/AdMgr.h"
#include "sdk/Kiv.h"
#include "sdk/KivConfig.h"
#include "ui/ButtonClickHelper.h"
#include "ui/UICanvas.h"
#include "ui/ViewTweens.h"
#include "ui/dialogs/HostActions.h"
#include "ui/settings/SettingPanel.h"
#include "ui/settings/SignInOpener.h"
#include "ui/wallet/AlertPanel.h"
#include "ui/wallet/CoinPanel.h"
#include "ui/wallet/HistoryPanel.h"
#include "ui/wallet/MoneyPanel.h"
#include "ui/wallet/RejectPanel.h"
#include "ui/wallet/WithdrawPanel.h"

namespace glorvin {

// The state belongs to the current runtime, so each runtime has its own drawer.
// RegisterUIViewDelegate records it there.
SettingView* SettingView::Instance() { return Runtime::Current().Get<State>().instance.Get(); }

// A drawer that is closing can still be the recorded instance. It is passed over, so that an ask
// during its slide gets a new drawer rather than one about to be removed.
SettingView* SettingView::Open() {
  if (SettingView* open = Instance(); open && !open->Closing()) return open;
  return UICanvas::Instance().GotoView<SettingView>();
}

// The paths are relative to the view's node and must match the template. The other methods check
// most of these fields before use, so a child that did not bind costs its own function and not the
// whole drawer.
void SettingView::BindFields() {
  bg = Bind<UIImage>("bg");
  leftPanel = BindNode("leftPanel");
  moneyPanel = Bind<MoneyPanel>("moneyPanel");
  coinPanel = Bind<CoinPanel>("coinPanel");
  withdrawPanel = Bind<WithdrawPanel>("withdrawPanel");
  historyPanel = Bind<HistoryPanel>("historyPanel");
  alertPanel = Bind<AlertPanel>("alertPanel");
  rejectPanel = Bind<RejectPanel>("rejectPanel");
  settingsPanel = Bind<SettingPanel>("settingsPanel");
  dailyBtn = Bind<Button>("leftPanel/Daily");
  freeTokenBtn = Bind<Button>("leftPanel/FreeTokens");
  cashBtn = Bind<Button>("leftPanel/Cash");
  coinBtn = Bind<Button>("leftPanel/Coin");
  settingBtn = Bind<Button>("leftPanel/Setting");
  backBtn = Bind<Button>("leftPanel/backBtn");
  contactBtn = Bind<Button>("leftPanel/contactBtn");
  copyBtn = Bind<Button>("leftPanel/copyBtn");
  historyBtn = Bind<Button>("leftPanel/historyBtn");
  uidText = Bind<Text>("leftPanel/uidText");
}

// The values are matched to the members of WalletPanels by position: coin, money, withdraw,
// history, alert, reject. A change to that struct's order has to be followed here.
WalletPanels SettingView::Wallet() const {
  return {coinPanel, moneyPanel, withdrawPanel, historyPanel, alertPanel, rejectPanel};
}

void SettingView::OnCreate() {
  UIView::OnCreate();
  SetOrderInLayer(SORTING_ORDER);
  // The set is built from the bound fields, so binding has to be done by now. Four panels receive
  // it; the alert and reject panels are in the set but are not given one.
  const WalletPanels wallet = Wallet();
  if (coinPanel) coinPanel->wallet = wallet;
  if (moneyPanel) moneyPanel->wallet = wallet;
  if (withdrawPanel) withdrawPanel->wallet = wallet;
  if (historyPanel) historyPanel->wallet = wallet;

  OnClick(backBtn, [this] { Close(); });
  OnClick(bg, [this] { Close(); });
  // The five items share one handler, which tells them apart by the name of the clicked node.
  // Renaming a node in the template therefore silently disconnects its action. Items that did not
  // bind are skipped.
  for (Button* item : {dailyBtn, freeTokenBtn, cashBtn, coinBtn, settingBtn}) {
    if (!item) continue;
    ButtonClickHelper::AddClickEvent(
        &item->GetNode(), [this](Node& clicked) { OnItemClicked(clicked); }, Guard());
  }
  OnClick(contactBtn, [] {
    HostActions::SendSupportMail(CONTACT_MAIL);
    Kiv::EventTracker().Track("Settings_contact");
  });
  OnClick(copyBtn, [this] { CopyId(); });
  OnClick(historyBtn, [this] {
    if (historyPanel) historyPanel->Show(AssetNumber(AssetType::Coin));
  });
}

void SettingView::RegisterUIViewDelegate() {
  GetRuntime().Get<State>().instance = this;
  // The back key is the drawer's from the moment it opens: a panel opened with it (the main
  // screen's coin and cash "+") shows before the drawer's transition ends, and must sit above it.
  willAddToSuperviewDelegate
      .Connect([this](UIView&) {
        // The entry holds a Ref and checks it, so a back key that arrives after the view has gone
        // does nothing.
        Ref<SettingView> self(this);
        escape_.Push([self] {
          if (SettingView* view = self.Get()) view->Close();
        });
      })
      .Release();
  didShowDelegate.Connect([this](UIView&) { DidShow(); }).Release();
  didRemoveFromSuperviewDelegate
      .Connect([this](UIView&) {
        // Pairs with the push made when the view was about to be added.
        escape_.Pop();
        Util::ClearMemory();
      })
      .Release();
}

void SettingView::DidShow() {
  const AppConfig& config = AppConfig::Instance();
  // Without user data the label is a bare "ID:".
  SetText(uidText, "ID:" + (config.userInfo ? config.userInfo->uid : std::string()));
  // The fade starts from the alpha the background has now, not from a fixed value, so there is no
  // jump at its start. Close does the same on the way to 0.
  if (bg) ViewTweens::AlphaFrom(*bg, bg->color.a, DIM_ALPHA, SLIDE_DURATION);
  if (leftPanel) {
    leftPanel->SetAnchoredPosition({DRAWER_HIDDEN_X, leftPanel->AnchoredPosition().y});
    ViewTweens::AnchoredXTo(*leftPanel, 0, SLIDE_DURATION);
  }
}

// Calls after the first return at once, so a tap on the background followed by the back key starts
// one slide and one removal.
void SettingView::Close() {
  if (closing_) return;
  closing_ = true;
  // The screen under it takes taps again while the drawer goes.
  if (bg) {
    bg->raycastTarget = false;
    ViewTweens::AlphaFrom(*bg, bg->color.a, 0, SLIDE_DURATION);
  }
  // Without a drawer node there is no slide whose end could remove the view, so it is removed
  // right here.
  if (!leftPanel) return RemoveFromSuperview();
  Ref<SettingView> self(this);
  ViewTweens::AnchoredXTo(*leftPanel, DRAWER_HIDDEN_X, SLIDE_DURATION).OnComplete([self] {
    if (SettingView* view = self.Get()) view->RemoveFromSuperview();
  });
}

// A name that matches no branch does nothing and records nothing. In a matching branch the event
// is recorded even if the action could not run, for example when the panel is not bound. After
// Leave the handler no longer touches the view.
void SettingView::OnItemClicked(const Node& item) {
  const std::string& name = item.Name();
  if (name == "Daily") {
    if (SignInOpener* opener = GetRuntime().TryGet<SignInOpener>()) {
      opener->OpenSignIn();
      Leave();
    } else {
      Kiv::ShowToast(NO_SIGN_IN);
    }
    Kiv::EventTracker().Track("Daily_rewards");
  } else if (name == "FreeTokens") {
    ShowOfferWall();
    Kiv::EventTracker().Track("Tapjoy_Click");
  } else if (name == "Cash") {
    if (moneyPanel) moneyPanel->Show();
    Kiv::EventTracker().Track("Cashout");
  } else if (name == "Coin") {
    if (coinPanel) coinPanel->Show();
    Kiv::EventTracker().Track("Redeem_coins");
  } else if (name == "Setting") {
    if (settingsPanel) settingsPanel->Show();
    Kiv::EventTracker().Track("Settings");
  }
}

// Leave removes the drawer as soon as the wall has been asked for, so the callbacks capture the
// runtime and its log, never the view. Both are held by reference and must outlive the callbacks.
// Without an offer wall the method returns before Leave, and the drawer stays open under the
// toast.
void SettingView::ShowOfferWall() {
  Runtime& runtime = GetRuntime();
  AdMgr& ads = runtime.Get<AdMgr>();
  if (!ads.HasOfferWall()) {
    Kiv::ShowToast(NO_OFFER_WALL);
    return;
  }
  Log& log = runtime.Get<Log>();
  const std::string unit = KivConfig::FromConfiguration(runtime.Get<Configuration>()).offerWallUnitId;
  ads.ShowOfferWall(
      unit, [&log](const std::string&) { log.Debug("Offer wall shown"); },
      [](const std::string&) { Kiv::ShowToast(OFFER_WALL_FAILED); },
      [&runtime](const std::string&) {
        // Offers completed on the wall pay on the server: the balances and the token badge follow.
        runtime.Get<NetworkManager>().FetchAccount(
            -1, [&runtime](bool success, const std::string&, const std::optional<std::vector<AssetsData>>& list) {
              // A failed answer or one without a list leaves the balances as they are. The event
              // comes after the refresh, so its listeners find the new balances.
              if (!success || !list) return;
              runtime.Get<DataScript>().RefreshBalance(*list);
              EventCenter::TriggerEvent(EventConst::SLOT_NUM_CHANGE);
            });
      });
  Leave();
}

void SettingView::Leave() {
  // Set before the removal, so that Open passes this drawer over and a later Close has no effect.
  closing_ = true;
  if (bg) bg->raycastTarget = false;
  RemoveFromSuperview();
}

void SettingView::CopyId() {
  const AppConfig& config = AppConfig::Instance();
  const std::string uid = config.userInfo ? config.userInfo->uid : std::string();
  // The toast depends on the copy's result: a copy that fails says nothing here. Without user data
  // the id is empty.
  if (HostActions::Copy(uid, "ID:" + uid)) Kiv::ShowToast(COPIED);
}

}  // namespace glorvin
