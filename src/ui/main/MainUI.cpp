/*
 * Runs the screen that stays behind the games: it finds its nodes by name, turns taps into game
 * entries or drawer requests, and keeps the counters and the tab bar current. A game button only
 * asks GameManager to enter a game; the tab moves when onEntered comes back through FollowGame, so
 * an entry started elsewhere moves it too. Counters have two inputs: refreshed account balances
 * are written with the amount they carry, while EventCenter events make the handlers read
 * DataScript. Coins alone are animated, by a coroutine started for each event.
 */
#include "ui/main/MainUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "anim/TweenManager.h"
#include "anim/ValueRolling.h"
#include "async/Scheduler.h"
#include "async/Wait.h"
#include "base/Clock.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "core/Util.h"
#include "economy/GameManager.h"
#include "economy/IGame.h"
#include "net/AccountEvents.h"
#include "net/DataScript.h"
#include "platform/AppEvents.h"
#include "platform/Settings.h"
#include "scene/Canvas.h"
#include "scene/Node.h"
#include "scene/Text.h"
#include "scene/widgets/Button.h"
#include "sdk/Kiv.h"
#include "ui/main/MainScreenEvents.h"
#include "wire/NumberText.h"

namespace glorvin {

namespace {

// The getter and setter capture a raw pointer, so the tween carries the node's guard; without it,
// a tween outliving its node would touch freed memory.
Tween ScaleTo(TweenManager& tweens, Node& node, float scale, double duration) {
  Node* n = &node;
  return tweens
      .To<Vec3>([n] { return n->LocalScale(); }, [n](Vec3 v) { n->SetLocalScale(v); }, Vec3{scale, scale, 1}, duration)
      .SetTarget(node.Id())
      .SetGuard(node.Guard());
}

// Axis 0 moves x and any other value moves y.
Tween MoveTo(TweenManager& tweens, Node& node, int axis, float to, double duration) {
  Node* n = &node;
  return tweens
      .To<float>([n, axis] { return axis == 0 ? n->AnchoredPosition().x : n->AnchoredPosition().y; },
                 [n, axis](float v) {
                   // The position is read afresh on each step and one component replaced, so a
                   // change along the other axis made during the tween is kept.
                   Vec2 p = n->AnchoredPosition();
                   (axis == 0 ? p.x : p.y) = v;
                   n->SetAnchoredPosition(p);
                 },
                 to, duration)
      .SetTarget(node.Id())
      .SetGuard(node.Guard());
}

}  // namespace

MainUI* MainUI::ins() { return Runtime::Current().Get<State>().instance.Get(); }

// Commas are dropped wherever they stand, then the parse must use up every character left. "1,234"
// gives 1234; an empty label, "12.5" and a value too large for int64_t give nullopt. A leading
// minus is accepted, a leading plus or space is not.
std::optional<int64_t> MainUI::ShownNumber(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text) {
    if (c != ',') digits += c;
  }
  int64_t value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (digits.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// With the date inside the key, a flag stored yesterday is not found today, so nothing has to
// reset it.
std::string MainUI::LuckySpinRedKey(Runtime& runtime) {
  const int64_t localSeconds = runtime.Get<Clock>().LocalMilliseconds() / 1000;
  return std::string(LUCKY_SPIN_RED_KEY) + DateTime::FromSeconds(localSeconds).Date().ToString();
}

void MainUI::BindFields() {
  GoldBtn = Bind<Button>("GoldBtn");
  Gold = BindNode("Gold");
  GoldNum = Bind<Text>("GoldNum");
  MeiYuanBtn = Bind<Button>("MeiYuanBtn");
  MeiYuan = BindNode("MeiYuan");
  MeiYuanNun = Bind<Text>("MeiYuanNun");
  SlotBtn = Bind<Button>("SlotBtn");
  SlotRed = BindNode("SlotRed");
  SlotNumText = Bind<Text>("SlotNumText");
  SlotPos = BindNode("SlotPos");
  LuckySpinBtn = Bind<Button>("LuckySpinBtn");
  LuckySpinRed = BindNode("LuckySpinRed");
  DailyCheckBtn = Bind<Button>("DailyCheckBtn");
  DailyCheckRed = BindNode("DailyCheckRed");
  lettoBtn = Bind<Button>("lettoBtn");
  SetBtn = Bind<Button>("SetBtn");
  topBanner = Bind<Canvas>(TOP_UI);
  homePanel = BindNode(HOME_PANEL);
  selectRect = BindNode("selectRect");
  leftArrow = BindNode("leftArrow");
  rightArrow = BindNode("rightArrow");
  // Emptied first so that binding again cannot list a tab twice. Child order becomes tab order,
  // which SelectIndex relies on for the layout.
  bottomRectList.clear();
  if (Node* list = BindNode("bottomRectList")) {
    for (const auto& tab : list->Children()) bottomRectList.push_back(tab.get());
  }
}

void MainUI::OnCreate() {
  UIView::OnCreate();
  Runtime& runtime = GetRuntime();
  // From here on ins() finds this screen, which RewardFlights needs to reach the counters.
  runtime.Get<State>().instance = this;

  // The button's node goes along as the source, which is how OnSlotClicked tells a tap from a call
  // made for the player.
  OnClick(SlotBtn, [this] { OnSlotClicked(SlotBtn ? &SlotBtn->GetNode() : nullptr); });
  OnClick(LuckySpinBtn, [this] { OnLuckySpinBtn(LuckySpinBtn ? &LuckySpinBtn->GetNode() : nullptr); });
  OnClick(DailyCheckBtn, [this] {
    EnterGame(GameManager::SCRATCH_GAME);
    Kiv::EventTracker().Track("check_click");
  });
  OnClick(lettoBtn, [this] {
    EnterGame(GameManager::LETTO_GAME);
    Kiv::EventTracker().Track("Lotto_click", "Lotto_click_all");
  });
  OnClick(SetBtn, [this] {
    Kiv::EventTracker().Track("Menu_click");
    GetRuntime().Get<MainScreenEvents>().AskMenu();
  });
  OnClick(MeiYuanBtn, [this] {
    Kiv::EventTracker().Track("Withdraw_Click_ca");
    GetRuntime().Get<MainScreenEvents>().AskCashPanel();
  });
  OnClick(GoldBtn, [this] {
    Kiv::EventTracker().Track("Withdraw_Click_nu");
    GetRuntime().Get<MainScreenEvents>().AskCoinPanel();
  });

  // Only the presence of today's key counts, not its value. OnLuckySpinBtn writes it.
  if (LuckySpinRed && runtime.Get<Settings>().HasKey(LuckySpinRedKey(runtime))) LuckySpinRed->SetActive(false);

  // Connected before Start runs, so a game entered in between has already set selectedIndex and
  // Start leaves that tab selected.
  gameEntered_ = runtime.Get<GameManager>().onEntered.Connect([this](IGame& game) { FollowGame(game); });
  balanceRefreshed_ = runtime.Get<AccountEvents>().onBalanceRefreshed.Connect(
      [this](AssetType kind, float amount) { ShowBalance(kind, amount); });

  AppEvents& app = runtime.Get<AppEvents>();
  appEvents_.push_back(app.onBackground.Connect([this] { TrackLifeTime(); }));
  // Restarting the count on return keeps the time spent in the background out of the next report.
  appEvents_.push_back(app.onReturn.Connect([] { AppConfig::Instance().life = Util::GetTime(); }));
  appEvents_.push_back(app.onQuit.Connect([this] { TrackLifeTime(); }));
}

void MainUI::Start() {
  balanceEvents_.push_back(EventCenter::StartListening(EventConst::ADD_COIN, this, &MainUI::OnAddCoin));
  balanceEvents_.push_back(EventCenter::StartListening(EventConst::ADD_MONEY, this, &MainUI::OnAddMoney));
  balanceEvents_.push_back(EventCenter::StartListening(EventConst::SLOT_NUM_CHANGE, this, &MainUI::OnSlotNumChange));
  // The scratch-card game opens first, under the first tab.
  if (!bottomRectList.empty() && selectedIndex < 0) SelectIndex(0);
}

void MainUI::Update() {
  // The home page sits behind the game views, which leave the screen's background showing.
  if (covered_ || !homePanel) return;
  // No current game means the home page is due. The flag is compared first, so the node is touched
  // only on a change.
  const bool home = GameManager::Instance().currentGame == nullptr;
  if (homePanel->ActiveSelf() != home) homePanel->SetActive(home);
}

// Covering switches off the direct children but not the screen's own node, and the connections
// stay. Uncovering switches every child on, so Update runs at once to set the home panel by
// whether a game is open. covered_ must be cleared before that call, because Update returns early
// while it is set.
void MainUI::SetCovered(bool covered) {
  covered_ = covered;
  if (covered) {
    for (const auto& child : GetNode().Children()) child->SetActive(false);
  } else {
    ShowMain();
    Update();
  }
}

// The handlers capture this object, so their connections are released here, before it goes away.
void MainUI::OnDestroy() {
  balanceRefreshed_.Disconnect();
  gameEntered_.Disconnect();
  appEvents_.clear();
  balanceEvents_.clear();
  coinRolls_.clear();
}

void MainUI::TrackLifeTime() {
  Kiv::EventTracker().Track("Life_time", std::to_string(Util::GetTime() - AppConfig::Instance().life));
}

void MainUI::EnterGame(const char* gameType) { GameManager::Instance().EnterByName(gameType); }

// Maps the game's name to its button, then looks for that button's node among the tabs: if it is
// the third child of the list, index 2 is selected. A game without a button, or a button that is
// not itself a tab, leaves the selection alone.
void MainUI::FollowGame(const IGame& game) {
  const std::string name = game.GetName();
  const Button* button = name == GameManager::SCRATCH_GAME     ? DailyCheckBtn
                         : name == GameManager::SLOT_GAME      ? SlotBtn
                         : name == GameManager::TURNTABLE_GAME ? LuckySpinBtn
                         : name == GameManager::LETTO_GAME     ? lettoBtn
                                                               : nullptr;
  if (!button) return;
  const auto tab = std::find(bottomRectList.begin(), bottomRectList.end(), &button->GetNode());
  if (tab != bottomRectList.end()) SelectIndex(static_cast<int32_t>(tab - bottomRectList.begin()));
}

// The game is entered either way, but the click is tracked only when a source node was passed.
void MainUI::OnSlotClicked(Node* source) {
  EnterGame(GameManager::SLOT_GAME);
  if (source) Kiv::EventTracker().Track("Slot_Click");
}

void MainUI::OnLuckySpinBtn(Node*) {
  EnterGame(GameManager::TURNTABLE_GAME);
  Runtime& runtime = GetRuntime();
  runtime.Get<Settings>().SetInt(LuckySpinRedKey(runtime), 1);
  Kiv::EventTracker().Track("spin_click");
}

void MainUI::SetTopBannerDepth(int32_t depth) {
  if (!topBanner) return;
  topBanner->overrideSorting = true;
  topBanner->sortingOrder = depth;
}

// Looks at direct children only, so whatever lies inside the top bar or the background keeps its
// state.
void MainUI::HideMain() {
  for (const auto& child : GetNode().Children()) {
    if (child->Name() != TOP_UI && child->Name() != BACK_IMAGE) child->SetActive(false);
  }
}

// Earlier states are not remembered: a child that was off before HideMain comes back on as well.
// The home panel is set again by the next Update.
void MainUI::ShowMain() {
  for (const auto& child : GetNode().Children()) child->SetActive(true);
}

// Lays the tabs side by side across SCREEN_WIDTH, the selected one as wide as selectRect and the
// rest sharing what remains. With five tabs, a selectRect of 280 and index 1, the others get (1080
// - 280) / 4 = 200, and the centres fall at 100, 340, 580, 780 and 980. An index out of range
// changes nothing, selectedIndex included.
void MainUI::SelectIndex(int32_t index) {
  const int count = static_cast<int>(bottomRectList.size());
  if (count == 0 || index < 0 || index >= count) return;
  selectedIndex = index;
  if (leftArrow) leftArrow->SetActive(true);
  if (rightArrow) rightArrow->SetActive(true);
  if (index == 0) {
    if (leftArrow) leftArrow->SetActive(false);
  } else if (index == count - 1) {
    if (rightArrow) rightArrow->SetActive(false);
  }
  TweenManager& tweens = GetRuntime().Get<TweenManager>();
  // Without selectRect all tabs come out equal: five tabs get 1080 / 5 = 216 each, and the others'
  // share is (1080 - 216) / 4 = 216 too.
  const float selectedWidth = selectRect ? selectRect->SizeDelta().x : SCREEN_WIDTH / static_cast<float>(count);
  // A single tab has no others to share the rest, and the test avoids dividing by zero.
  const float otherWidth = count > 1 ? (SCREEN_WIDTH - selectedWidth) / static_cast<float>(count - 1) : 0;
  float x = 0;
  for (int i = 0; i < count; ++i) {
    Node* tab = bottomRectList[static_cast<size_t>(i)];
    const bool selected = i == index;
    const float width = selected ? selectedWidth : otherWidth;
    if (tab) {
      // Sizes change at once, while the positions below slide to their targets over TAB_MOVE_TIME.
      tab->SetSizeDelta({width, TAB_HEIGHT});
      if (Node* text = tab->Find("Text")) text->SetActive(selected);
      if (Node* image = tab->Find("Image")) MoveTo(tweens, *image, 1, selected ? TAB_IMAGE_RAISED : 0, TAB_MOVE_TIME);
      MoveTo(tweens, *tab, 0, x + width / 2, TAB_MOVE_TIME);
      if (selected && selectRect) MoveTo(tweens, *selectRect, 0, x + width / 2, TAB_MOVE_TIME);
    }
    // x is the left edge of the next tab, so it advances even when an entry is null and the later
    // tabs keep their places.
    x += width;
  }
}

// Writes the amount without a roll. Unlike OnSlotNumChange it also writes a token count of zero
// and leaves SlotRed alone; kinds without a counter here are ignored.
void MainUI::ShowBalance(AssetType kind, float amount) {
  switch (kind) {
    case AssetType::Coin: SetText(GoldNum, GroupedText(amount)); break;
    case AssetType::Money: SetText(MeiYuanNun, GeneralText(amount)); break;
    case AssetType::LuckSlot: SetText(SlotNumText, std::to_string(DataScript::WholePart(amount))); break;
    default: break;
  }
}

void MainUI::OnAddCoin() {
  // Finished rolls are dropped before a new one is added, so the list does not grow with every
  // coin event. Rolls still running are kept.
  std::erase_if(coinRolls_, [](const TaskHandle& roll) { return !roll.IsActive(); });
  coinRolls_.push_back(GetRuntime().Get<Scheduler>().Start(CoinRoll(this), Guard()));
}

// Enlarges the label for 0.5 s, rolls the number for 1 s, then shrinks it back. It ends at once
// when the label is missing, holds no plain number or already shows the balance, so a repeated
// event for the same balance gives no pulse.
Routine MainUI::CoinRoll(MainUI* self) {
  Text* label = self->GoldNum;
  if (!label) co_return;
  DataScript& data = self->GetRuntime().Get<DataScript>();
  TweenManager& tweens = self->GetRuntime().Get<TweenManager>();
  // A function rather than a stored value, because it is called again after the first wait and
  // must then include coins added meanwhile. Fractions are cut: 1200.9 counts as 1200.
  const auto balance = [&data] { return static_cast<int64_t>(std::trunc(data.amountCoins)); };
  const std::optional<int64_t> shown = ShownNumber(label->text);
  if (!shown || *shown == balance()) co_return;
  Node& node = label->GetNode();
  ScaleTo(tweens, node, COIN_SCALE_UP, COIN_SCALE_TIME);
  co_await WaitSeconds(COIN_SCALE_TIME);
  // The label is read again, since a refreshed balance or another roll may have rewritten it
  // during the wait; the roll starts from what is now on screen.
  if (const std::optional<int64_t> from = ShownNumber(label->text)) {
    NumberRolling(tweens, static_cast<int>(*from), static_cast<int>(balance()), COIN_ROLL_TIME, [label](int value) {
      label->text = GroupedText(value);
    }).SetGuard(label->Guard());
  }
  co_await WaitSeconds(COIN_ROLL_TIME);
  ScaleTo(tweens, node, 1, COIN_SCALE_TIME);
  // The shrink takes only 0.5 s of this wait; the rest just keeps the task active a little longer.
  co_await WaitSeconds(COIN_ROLL_TIME);
}

void MainUI::OnAddMoney() { SetText(MeiYuanNun, GeneralText(GetRuntime().Get<DataScript>().amountMoney)); }

// At zero SlotRed is switched off and the text keeps its last number.
void MainUI::OnSlotNumChange() {
  const int32_t tokens = GetRuntime().Get<DataScript>().slotNum;
  if (SlotRed) SlotRed->SetActive(tokens != 0);
  if (tokens != 0) SetText(SlotNumText, std::to_string(tokens));
}

}  // namespace glorvin
