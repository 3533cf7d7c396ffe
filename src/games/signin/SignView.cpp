/*
 * Shows the sign-in plan held in DataScript and carries a claim from the button to the balances
 * and the reward view. UpdateUI redraws cells, totals and button from the plan, so whatever
 * changes the plan calls it afterwards. Claim sends the request; its answer goes through
 * ApplyClaim, which updates the session and the day's keys, and then to WinView, whose two buttons
 * come back as OnWinViewOK and OnWinViewDouble. Server answers may arrive after the calendar has
 * closed, so the callbacks hold a Ref and test it, and the session is updated without the view.
 */
#include "games/signin/SignView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Clock.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/DateTime.h"
#include "core/StringConst.h"
#include "games/signin/SignItem.h"
#include "net/DataScript.h"
#include "net/GameNetworkManager.h"
#include "platform/Settings.h"
#include "scene/Node.h"
#include "scene/Text.h"
#include "scene/widgets/Button.h"
#include "scene/widgets/LayoutUtility.h"
#include "sdk/Kiv.h"
#include "ui/EscapeManager.h"
#include "ui/TemplateManager.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/MainUI.h"
#include "ui/main/RewardFlights.h"
#include "wire/NumberText.h"

namespace glorvin {

namespace {

constexpr float CELL_GAP = 24;
// Between the totals and the ends of their bar.
constexpr float TOTALS_MARGIN = 24;

// What a paid claim changes, with the calendar open or not: the plan as the server now reports
// it, the reply's balances, today's keys and the main screen's red dot. Answers the award paid.
GameServerAward ApplyClaim(Runtime& runtime, const GameServerData& data, const GameServerAward& asked) {
  DataScript& session = runtime.Get<DataScript>();
  // A reply with a plan replaces the stored one whole. Otherwise just signToday is set, which is
  // enough for UpdateUI to mark the day and disable the button.
  if (data.extensions && data.extensions->GameSignin) {
    session.gameServerSingin = data.extensions->GameSignin;
  } else if (session.gameServerSingin) {
    session.gameServerSingin->signToday = true;
  }
  session.UpdateBalance(data.balances);
  Settings& settings = runtime.Get<Settings>();
  settings.SetInt(SignView::TodayKey(runtime, SignView::RED_KEY), 1);
  // Written here too, so a day claimed from a calendar opened by hand does not open the calendar
  // by itself later.
  settings.SetInt(SignView::TodayKey(runtime, SignView::FIRST_IN_KEY), 1);
  if (MainUI* main = MainUI::ins(); main && main->DailyCheckRed) main->DailyCheckRed->SetActive(false);
  // A reply that lists no awards falls back to the award the plan promised.
  return data.awards.empty() ? asked : data.awards.front();
}

}  // namespace

std::string SignView::TodayKey(Runtime& runtime, const char* prefix) {
  // Date() drops the time of day, so every call on one local day builds the same key and the first
  // call after midnight builds a new one.
  const int64_t localSeconds = runtime.Get<Clock>().LocalMilliseconds() / 1000;
  return std::string(prefix) + DateTime::FromSeconds(localSeconds).Date().ToString();
}

// The key's presence is the answer; its stored value is not read.
bool SignView::CheckRed(Runtime& runtime) { return runtime.Get<Settings>().HasKey(TodayKey(runtime, RED_KEY)); }

bool SignView::CheckSign(Runtime& runtime) {
  Settings& settings = runtime.Get<Settings>();
  const std::string key = TodayKey(runtime, FIRST_IN_KEY);
  if (settings.HasKey(key)) return false;
  // The key is written after the view has opened, so a failed opening leaves the day free for
  // another try.
  if (!UICanvas::Instance().GotoView<SignView>()) return false;
  Kiv::EventTracker().Track("Check_Window_Show");
  settings.SetInt(key, 1);
  return true;
}

SignView* SignView::Instance() { return Runtime::Current().Get<State>().instance.Get(); }

void SignView::BindFields() {
  claimBtn = Bind<Button>("claimBtn");
  totalText = Bind<Text>("totalText");
  moneyText = Bind<Text>("moneyText");
  tokenText = Bind<Text>("tokenText");
  tokenIcon = BindNode("tokenIcon");
  tokenGap = BindNode("tokenGap");
  closeBtn = Bind<Button>("closeBtn");
  items_ = BindNode("signItems");
  // Cleared first, so binding again does not list a cell twice. The children's order becomes the
  // day order: the first cell found shows day 1.
  signItems.clear();
  if (items_) {
    for (const auto& child : items_->Children()) {
      if (auto* item = child->GetComponent<SignItem>()) signItems.push_back(item);
    }
  }
}

void SignView::OnCreate() {
  UIView::OnCreate();
  GetRuntime().Get<State>().instance = this;
  SetName(TYPE_NAME);
  SetOrderInLayer(SORTING_ORDER);
  // The cells and totals are filled each time the view is shown. The cast holds because the
  // delegate belongs to this SignView.
  didShowDelegate.Connect([](UIView& view) { static_cast<SignView&>(view).UpdateUI(); }).Release();
}

void SignView::Start() {
  OnClick(claimBtn, [this] { Claim(); });
  OnClick(closeBtn, [this] { Close(); });
  escapePushed_ = true;
  EscapeManager::AddEscape([self = Ref<SignView>(this)] {
    if (SignView* view = self.Get()) view->Close();
  });
}

void SignView::OnDisable() {
  // RemoveEscape takes no argument to say whose action goes, so the flag pairs it with the one
  // AddEscape in Start and keeps a repeated disable from removing another.
  if (escapePushed_) {
    escapePushed_ = false;
    EscapeManager::RemoveEscape();
  }
}

void SignView::LayOutCells(size_t count) {
  if (!items_) return;
  TemplateManager& templates = GetRuntime().Get<TemplateManager>();
  // Cells are added and never destroyed here; surplus ones are hidden below. With 7 cells bound
  // and a count of 9, Day8 and Day9 are made.
  while (signItems.size() < count) {
    Node* made = templates.Instantiate(ITEM_TEMPLATE, items_);
    SignItem* item = made ? made->GetComponent<SignItem>() : nullptr;
    if (!item) {
      GetLog().Error(std::string(ITEM_TEMPLATE) + ": no day cell (SignItem) to show the plan's day " +
                     std::to_string(signItems.size() + 1));
      // Without a usable cell the loop could not end. The days that have cells are still laid out.
      break;
    }
    made->SetName("Day" + std::to_string(signItems.size() + 1));
    signItems.push_back(item);
  }
  for (size_t i = 0; i < signItems.size(); ++i) signItems[i]->GetNode().SetActive(i < count);
  const size_t shown = std::min(count, signItems.size());
  // Also protects front() on an empty list and the unsigned columns - 1 and rows - 1 below.
  if (shown == 0) return;

  const Vec2 cell = signItems.front()->GetNode().SizeDelta();
  const Vec2 area = items_->Size();
  // Rounds up: 7 cells in rows of 4 give (7 + 3) / 4 = 2 rows.
  const size_t rows = (shown + ROW_CELLS - 1) / ROW_CELLS;
  const size_t columns = std::min<size_t>(shown, ROW_CELLS);
  const float width = static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * CELL_GAP;
  const float height = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * CELL_GAP;
  // One scale serves both axes, starting at 1, so the grid shrinks but is not enlarged. Four cells
  // 100 wide need 4 * 100 + 3 * 24 = 472; in an area 236 wide the scale is 0.5 and stepX is 62.
  float scale = 1;
  if (width > 0 && area.x > 0) scale = std::min(scale, area.x / width);
  if (height > 0 && area.y > 0) scale = std::min(scale, area.y / height);
  const float stepX = (cell.x + CELL_GAP) * scale;
  const float stepY = (cell.y + CELL_GAP) * scale;
  for (size_t i = 0; i < shown; ++i) {
    const size_t row = i / ROW_CELLS;
    // The last row may be shorter and is centred on its own count. With 7 cells, row 0 has columns
    // at -1.5, -0.5, 0.5 and 1.5 steps, and row 1 has three at -1, 0 and 1. Row 0 gets the larger
    // y, half a step above the middle.
    const size_t inRow = std::min<size_t>(shown - row * ROW_CELLS, ROW_CELLS);
    const size_t column = i % ROW_CELLS;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * stepX;
    const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * stepY;
    Node& node = signItems[i]->GetNode();
    node.SetAnchoredPosition({x, y});
    node.SetLocalScale({scale, scale, 1});
  }
}

void SignView::FitTotals() {
  Node* row = totalText ? totalText->GetNode().Parent() : nullptr;
  Node* bar = row ? row->Parent() : nullptr;
  if (!bar) return;
  // Measures the row as it stands, so the texts and the token nodes' visibility must be set before
  // this runs.
  const float wanted = LayoutUtility::PreferredSize(*row, 0);
  // Written as a negation so that a NaN width is turned away as well as zero.
  if (!(wanted > 0)) return;
  row->SetSizeDelta({wanted, row->SizeDelta().y});
  const float room = bar->Size().x - 2 * TOTALS_MARGIN;
  // For example, a bar 500 wide leaves 452 between the margins; a row wanting 565 is scaled by
  // 0.8. A bar without room leaves the scale at 1.
  const float scale = wanted > room && room > 0 ? room / wanted : 1;
  row->SetLocalScale({scale, scale, 1});
}

void SignView::UpdateUI() {
  Runtime& runtime = GetRuntime();
  const std::optional<GameServerSingin>& plan = runtime.Get<DataScript>().gameServerSingin;
  if (!plan) return;
  const AppConfig& app = runtime.Get<AppConfig>();
  LayOutCells(plan->awards.size());
  // currentDay counts from 1 and cells from 0. On currentDay 3, cells 0 and 1 count as claimed,
  // and cell 2 joins them once signToday is set.
  const int32_t current = plan->currentDay - 1;
  int64_t coins = 0;
  int64_t tokens = 0;
  double cash = 0;
  // There may be fewer cells than days if one could not be made; the totals still count every day
  // of the plan.
  const size_t cells = std::min(plan->awards.size(), signItems.size());
  for (size_t i = 0; i < plan->awards.size(); ++i) {
    const GameServerAward& award = plan->awards[i];
    const auto index = static_cast<int32_t>(i);
    const bool claimed = index < current || (index < plan->currentDay && plan->signToday);
    if (i < cells) signItems[i]->setData(index, award, current, claimed);
    switch (app.AwardKind(award)) {
      case AssetType::Coin: coins += DataScript::WholePart(award.amount); break;
      case AssetType::LuckSlot: tokens += DataScript::WholePart(award.amount); break;
      case AssetType::Money: cash += award.amount; break;
      default: break;
    }
  }
  // A currentDay outside the plan, such as 0 or one past the last day, leaves reward empty, which
  // disables the button and makes Claim return.
  reward.reset();
  if (current >= 0 && current < static_cast<int32_t>(plan->awards.size())) reward = plan->awards[current];
  SetText(totalText, std::to_string(coins));
  SetText(moneyText, AppConfig::CurrencySign(app.CURRENCY) + GeneralText(static_cast<float>(cash)));
  if (tokenText) {
    tokenText->GetNode().SetActive(tokens > 0);
    tokenText->text = "x" + std::to_string(tokens);
  }
  for (Node* node : {tokenIcon, tokenGap}) {
    if (node) node->SetActive(tokens > 0);
  }
  FitTotals();
  const bool claimable = reward && !plan->signToday;
  SetButtonEnable(claimBtn ? &claimBtn->GetNode() : nullptr, claimable, true);
}

void SignView::Claim() {
  Runtime& runtime = GetRuntime();
  const std::optional<GameServerSingin>& plan = runtime.Get<DataScript>().gameServerSingin;
  // claiming_ stops a second tap while the request is out; the other tests repeat what UpdateUI
  // used to enable the button, against the plan as it is now.
  if (claiming_ || !reward || !plan || plan->signToday) return;
  claiming_ = true;
  // Kept now because the reply may bring a plan with another currentDay, while the coins must fly
  // from the cell that was claimed.
  claimedIndex_ = plan->currentDay - 1;
  Ref<SignView> self(this);
  Runtime* rt = &runtime;
  // A copy, since reward goes away with the view and the callback may outlive it.
  const GameServerAward asked = *reward;
  GameNetworkManager::Instance().FetchGameReward(
      GameNetworkManager::GAME_CODE_SIGNIN,
      [self, rt, asked](bool success, int32_t code, const std::string&, const std::optional<GameServerData>& data) {
        SignView* view = self.Get();
        if (success && data) {
          if (view) return view->Claimed(*data);
          // The calendar closed while the claim was out: what the server paid still reaches the
          // counters.
          RewardFlights::TellCounter(rt->Get<AppConfig>().AwardKind(ApplyClaim(*rt, *data, asked)));
          return;
        }
        // Released on failure so the player can try again; on success Claimed releases it.
        if (view) view->claiming_ = false;
        if (code == ALREADY_TAKEN) return ClaimedBefore(*rt);
        Kiv::ShowToast(StringConst::NETWORK_ERROR);
      });
}

void SignView::ClaimedBefore(Runtime& runtime) {
  // Today's award is in the balances already (a claim whose answer was lost, another device):
  // the day is marked claimed and the account says how much the balances are.
  GameServerData marked;
  // Nothing is filled in the reply, so ApplyClaim takes its signToday branch and writes the keys.
  // The award it returns is not needed.
  ApplyClaim(runtime, marked, {});
  runtime.Get<DataScript>().UpdateBalance();
  if (SignView* open = runtime.Get<State>().instance.Get()) open->UpdateUI();
}

void SignView::Claimed(const GameServerData& data) {
  claiming_ = false;
  Runtime& runtime = GetRuntime();
  // Must come before UpdateUI, which works out reward anew from the updated plan.
  paid_ = ApplyClaim(runtime, data, reward.value_or(GameServerAward{}));
  confirmed_ = false;
  UpdateUI();
  Kiv::EventTracker().Track("Check_Window_Claim");
  Kiv::EventTracker().Track("Daily_rewards_claim");
  Ref<SignView> self(this);
  auto ok = [self] {
    if (SignView* view = self.Get()) view->OnWinViewOK();
  };
  auto onDouble = [self] {
    if (SignView* view = self.Get()) view->OnWinViewDouble();
  };
  if (WinView* view = WinView::Instance()) {
    view->Show(paid_->amount, PaidKind(), ok, onDouble, data.doubled);
  } else {
    // With no reward view to press OK in, the confirmation runs at once, so the counter still
    // learns of the award.
    ok();
  }
}

AssetType SignView::PaidKind() const {
  return paid_ ? GetRuntime().Get<AppConfig>().AwardKind(*paid_) : AssetType::None;
}

void SignView::OnWinViewOK() {
  confirmed_ = true;
  const AssetType kind = PaidKind();
  if (kind == AssetType::Coin) {
    // Coins tell their counter before the flight starts, so a claimed index without a cell loses
    // just the animation.
    RewardFlights::TellCounter(kind);
    if (claimedIndex_ >= 0 && claimedIndex_ < static_cast<int32_t>(signItems.size())) {
      RewardFlights::Start(kind, signItems[static_cast<size_t>(claimedIndex_)]->GetNode().WorldPosition());
    }
    return;
  }
  // Cash and tokens tell their counter once they have landed.
  if (!RewardFlights::Start(kind, {}, [kind] { RewardFlights::TellCounter(kind); })) RewardFlights::TellCounter(kind);
}

void SignView::OnWinViewDouble() {
  if (doubling_) return;
  doubling_ = true;
  Ref<SignView> self(this);
  Runtime* rt = &GetRuntime();
  // Read now, because the view and its paid_ may be gone when the answer comes.
  const AssetType kind = PaidKind();
  GameNetworkManager::Instance().FetchGameDoubleReward(
      GameNetworkManager::GAME_CODE_SIGNIN,
      [self, rt, kind](bool success, int32_t, const std::string&, const std::optional<GameServerData>& data) {
        SignView* view = self.Get();
        if (view) view->doubling_ = false;
        if (!success || !data) {
          Kiv::ShowToast(StringConst::NETWORK_ERROR);
          return;
        }
        Kiv::EventTracker().Track("Double_Coupon_Suc");
        if (WinView* win = WinView::Instance(); win && !data->awards.empty()) {
          // The first award's amount is taken as the single reward: 50 is shown as 100.
          win->UpdateDoubleNumber(2 * data->awards.front().amount);
        }
        rt->Get<DataScript>().UpdateBalance(data->balances);
        // The reward view was closed before the answer came: the counter catches up now.
        if (!view || view->confirmed_) RewardFlights::TellCounter(kind);
      });
}

void SignView::Close() {
  Kiv::EventTracker().Track("Daily_rewards_X");
  Kiv::EventTracker().Track("Check_Window_X");
  RemoveFromSuperview();
}

}  // namespace glorvin
