/*
 * Runs the prize wheel from the layout of its spin button to the announcement of a prize. Enter
 * reads the wheel strategy and lays the button out; OnSpinClicked leads, directly or through a
 * video, to FetchTurntable, which draws a prize and reports it. The answer goes through Reported
 * to RotateStart and RotateComplete, and the reward view calls back into OnWinViewOK or
 * OnWinViewDouble. These steps share turntableData for the drawn prize, rewardIndex for its
 * segment, and isRunning, which is raised before the report goes out and lowered on refusal or at
 * the announcement.
 */
#include "games/wheel/TurntableGame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "anim/PropertyTweener.h"
#include "anim/TweenManager.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "core/StringConst.h"
#include "economy/AdConfig.h"
#include "economy/GameStrategyManagers.h"
#include "economy/InsAdManager.h"
#include "economy/TurntableManager.h"
#include "games/wheel/TurntableItem.h"
#include "games/wheel/WheelLayout.h"
#include "net/DataScript.h"
#include "net/NetworkManager.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "sdk/Kiv.h"
#include "ui/TemplateManager.h"
#include "ui/ViewLayers.h"
#include "ui/dialogs/AdFailedView.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/MainUI.h"
#include "ui/main/RewardFlights.h"

namespace glorvin {

namespace {

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

// A missing key is no error and leaves `out` as it was. The old names are dropped only once the
// value is known to be an array. The error text names no key, because the caller reports it under
// one.
Result<void> ReadNames(PropertyReader& reader, std::string_view key, std::vector<std::string>& out) {
  const nlohmann::json* list = reader.Raw(key);
  if (!list) return {};
  if (!list->is_array()) return MakeError("must be a list of sprite names");
  out.clear();
  for (const auto& name : *list) {
    if (!name.is_string()) return MakeError("must be a list of sprite names");
    out.push_back(name.get<std::string>());
  }
  return {};
}

// The entry at `index`, or the list's last one for the last segment's look.
const std::string* Pick(const std::vector<std::string>& names, int index, bool last) {
  // Null tells the caller to leave the sprite alone. With four names, index 1 gives the second,
  // index 4 gives null, and `last` gives the fourth whatever the index is.
  if (names.empty()) return nullptr;
  if (last) return &names.back();
  return index >= 0 && static_cast<size_t>(index) < names.size() ? &names[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void TurntableGame::ReadProperties(TurntableGame& game, PropertyReader& reader) {
  reader.Read("ItemOri", game.ItemOri);
  for (auto [key, list] :
       {std::pair{"itemBgSprites", &game.itemBgSprites}, std::pair{"itemRewardSprites", &game.itemRewardSprites}}) {
    if (Result<void> read = ReadNames(reader, key, *list); !read) reader.Fail(key, read.ErrorText());
  }
}

void TurntableGame::BindFields() {
  ItemParent = BindNode("ItemParent");
  spinBtn = BindNode("spinBtn");
  videoIcon = BindNode("videoIcon");
  btnText = Bind<Text>("btnText");
  countdownText = Bind<Text>("countdownText");
  pos = BindNode("pos");
  textParent = BindNode("textParent");
  tipsObj = Bind<Text>("tipsObj");
}

void TurntableGame::OnCreate() {
  UIView::OnCreate();
  // The connection is kept so that OnDestroy can cut it. Exit sets the banner's depth back to
  // TOP_BAR.
  didShow_ = didShowDelegate.Connect([](UIView&) {
    if (MainUI* main = MainUI::ins()) main->SetTopBannerDepth(ViewLayers::TOP_BAR_RAISED);
  });
}

void TurntableGame::OnDestroy() {
  didShow_.Disconnect();
  // The timer's callbacks hold a bare `this`, so the timer must not outlive the view.
  countdownTimer.Reset();
}

void TurntableGame::Start() {
  // Right above the main screen, under the views opened over the game.
  Node& node = GetNode();
  const MainUI* main = MainUI::ins();
  // Sibling indexes compare only under one parent. With the main screen at index 2 the wheel goes
  // to 3; with no main screen, or one under another parent, it goes to 1.
  const bool besideMain = main && main->GetNode().Parent() == node.Parent();
  node.SetSiblingIndex(besideMain ? main->GetNode().GetSiblingIndex() + 1 : 1);
  OnClick(spinBtn, [this] { OnSpinClicked(); });
  if (spinBtn) {
    const float height = spinBtn->ParentRect().height;
    // Halfway between BUTTON_TOP and the top of the bottom band. For a parent 1389 high: (1389 -
    // 174 - 1015) * 0.5 + 1015 = 1115, so y is -1115.
    spinBtn->SetAnchoredPosition({0, -((height - BUTTON_BAND - BUTTON_TOP) * 0.5f + BUTTON_TOP)});
  }
}

// ReadManager must come before LayoutNow, which takes the button's state from the manager. The
// spin button hidden here is shown again by Layout. Segments built on an earlier entry are kept,
// since Layout builds them only while `items` is empty.
void TurntableGame::Enter() {
  BaseGame<TurntableGame>::Enter();
  if (ItemParent) ItemParent->SetLocalRotation(WheelLayout::ENTRY_ANGLE);
  SetShown(spinBtn, false);
  SetShown(videoIcon, false);
  if (btnText) btnText->GetNode().SetLocalPosition({});
  ReadManager();
  LayoutNow();
}

void TurntableGame::Exit() {
  BaseGame<TurntableGame>::Exit();
  countdownTimer.Reset();
  if (MainUI* main = MainUI::ins()) main->SetTopBannerDepth(ViewLayers::TOP_BAR);
  RemoveFromSuperview();
}

void TurntableGame::ReadManager() {
  turntableManager = GetRuntime().Get<GameStrategyManagers>().turntableManager;
  if (!turntableManager) GetLog().Error("TurntableGame: there is no wheel strategy");
}

void TurntableGame::LayoutNow() { Layout(turntableManager ? turntableManager->GetProgress() : TurntableProgress{}); }

void TurntableGame::Layout(const TurntableProgress& config) {
  SetShown(spinBtn, true);
  if (tipsObj) tipsObj->GetNode().SetActive(false);
  if (items.empty()) BuildSegments(config);

  // The state depends on the previous fetch type as well as on the progress; its `next` is stored
  // for the tap that follows.
  const SpinButtonState state = SpinButtonState::For(config, nextFetchType);
  nextFetchType = state.next;
  if (btnText) {
    btnText->text = state.label;
    btnText->GetNode().SetLocalPosition(state.videoIcon ? offset : Vec3{});
  }
  SetShown(videoIcon, state.videoIcon);
  locked_ = !state.enabled;
  // Greyed while locked, but still taking taps: a tap on it is told when the spin unlocks.
  SetButtonEnable(spinBtn, state.enabled, false);
  if (countdownText) countdownText->GetNode().SetActive(state.countdown);
  if (state.countdown) {
    // A countdown already under way is left alone, so laying out again does not start it over from
    // config.countdown.
    if (!countdownTimer) StartCountdown(config.countdown);
    return;
  }
  if (state.hint) FlashHint(config.motivatedRate);
}

// Stops at the first segment that cannot be made. The ones already placed stay in `items`, and
// FetchTurntable refuses a prize whose segment lies beyond them; if none was placed, the next
// Layout tries again.
void TurntableGame::BuildSegments(const TurntableProgress& config) {
  TemplateManager& templates = GetRuntime().Get<TemplateManager>();
  for (const WheelLayout::Segment& segment : WheelLayout::Build(config.configs)) {
    Node* node = ItemParent ? templates.Instantiate(ItemOri, ItemParent) : nullptr;
    TurntableItem* item = node ? node->GetComponent<TurntableItem>() : nullptr;
    if (!item) {
      GetLog().Error("TurntableGame: the segment template " + ItemOri + " carries no TurntableItem");
      if (node) node->Destroy();
      return;
    }
    node->SetLocalRotation(segment.rotation);
    if (auto* background = node->GetComponent<UIImage>()) {
      if (const std::string* sprite = Pick(itemBgSprites, segment.background, segment.last))
        background->SetSprite(*sprite);
    }
    node->SetActive(true);
    // Each segment goes in at index 1, ahead of the ones placed before it.
    node->SetSiblingIndex(1);
    if (item->rewardImage) {
      if (const std::string* sprite = Pick(itemRewardSprites, segment.icon, segment.last))
        item->rewardImage->SetSprite(*sprite);
      item->rewardImage->SetNativeSize();
    }
    if (item->amountText) {
      item->amountText->text = segment.amountText;
      if (textParent) item->amountText->GetNode().SetParent(textParent, true);
    }
    if (item->hit) item->hit->color.a = 0;
    item->id = segment.id;
    // Pushed in segment order, so items[i] is segment i. RotateComplete picks the segment to flash
    // by that index.
    items.push_back(item);
  }
}

void TurntableGame::StartCountdown(int32_t seconds) {
  // Multiplied in 64 bits: in 32 bits, anything above 2,147,483 seconds would overflow once turned
  // into milliseconds.
  lockDeadlineMs_ = GetRuntime().Get<Clock>().UtcMilliseconds() + int64_t{seconds} * 1000;
  countdownTimer = Timer::Create(
      1, seconds, [this] { CountdownTick(); }, [this] { CountdownEnd(); }, true);
  countdownTimer->Start();
}

void TurntableGame::CountdownTick() {
  if (!countdownTimer) return;
  // The seconds left come from the UTC clock and the stored deadline, not from counting ticks, so
  // late or missed ticks do not stretch the lock.
  countdownTimer->CatchUp(Timer::SecondsLeft(GetRuntime().Get<Clock>().UtcMilliseconds(), lockDeadlineMs_));
  SetText(countdownText, DataScript::GetCountDownTimeCard(std::to_string(countdownTimer->RepeatCount())));
}

void TurntableGame::CountdownEnd() {
  // Dropped before laying out, because Layout starts a new countdown only when there is no timer.
  countdownTimer.Reset();
  if (!isRunning) LayoutNow();
}

void TurntableGame::FlashHint(int32_t motivatedRate) {
  if (!tipsObj) return;
  Node& node = tipsObj->GetNode();
  node.SetActive(true);
  tipsObj->text = SpinButtonState::HintText(motivatedRate);
  TweenManager& tweens = GetRuntime().Get<TweenManager>();
  // The fade below loops without end, so an earlier one must be killed first or two tweens would
  // drive the same alpha.
  tweens.KillTarget(node.Id());
  Text* text = tipsObj;
  // The tween starts from the current alpha. Setting it to 1 makes the hint swing between 1 and
  // HINT_ALPHA, 0.8 s each way.
  text->color.a = 1;
  tweens.To<float>([text] { return text->color.a; }, [text](float a) { text->color.a = a; }, HINT_ALPHA, HINT_FADE_TIME)
      .SetLoops(-1, LoopType::Yoyo)
      .SetAmbient()
      .SetTarget(node.Id())
      .SetGuard(text->Guard());
}

// The tap is tracked before anything can refuse it. A running spin is checked first, then the
// lock; after that a FETCH_PLAY spin starts at once, and any other type needs a video.
void TurntableGame::OnSpinClicked() {
  Kiv::EventTracker().Track("spin_wheel");
  if (isRunning) return;
  if (locked_) {
    Kiv::EventTracker().Track("spin_wheel_lock");
    if (countdownText) Kiv::ShowToast(LOCKED + countdownText->text);
    return;
  }
  if (nextFetchType == FetchType::FETCH_PLAY) {
    FetchTurntable(FetchType::FETCH_PLAY);
    return;
  }
  Kiv::EventTracker().Track("spin_wheel_unlock");
  if (Kiv::RewardVideoAd().HasRewardedVideo()) {
    // The view may be gone by the time the video calls back, so the callback holds a Ref. It also
    // checks isRunning again and reads nextFetchType at that moment, not at the tap.
    Ref<TurntableGame> self(this);
    Kiv::RewardVideoAd().Show(
        AdConfig::video_wheel,
        [self](const std::string&) {
          if (TurntableGame* game = self.Get(); game && !game->isRunning) game->FetchTurntable(game->nextFetchType);
        },
        nullptr, nullptr);
    return;
  }
  AdFailedView::Open(GetRuntime(), AdConfig::native_turntable_ad_failed);
  Kiv::EventTracker().Track("spin_wheel_adfail");
  Kiv::EventTracker().Track("Video_fail", "Video_fail_spin");
}

// A doubling works on the prize already in turntableData and returns early; the other types draw a
// new prize, find its segment and report it. The wheel does not turn here but in Reported, once
// the server has accepted.
void TurntableGame::FetchTurntable(FetchType type) {
  Runtime& runtime = GetRuntime();
  if (type == FetchType::FETCH_DOUBLE) {
    if (!turntableData.rewardData) return;
    // Copied, because the answer comes later and another spin may have replaced turntableData by
    // then.
    const AssetsData reward = *turntableData.rewardData;
    Ref<TurntableGame> self(this);
    runtime.Get<NetworkManager>().FetchAssetsResult(
        reward.amount, reward.currencyCode, DOUBLE_CODE,
        [&runtime, reward](bool success, const std::string&, const std::optional<AssetsData>& data) {
          if (!success || !data) {
            Kiv::ShowToast(DOUBLE_FAILED);
            return;
          }
          // The balance is taken from the server's answer, not computed here. The callback does
          // not use this view, so the doubling is still booked after the wheel is closed.
          runtime.Get<DataScript>().UpdateBalance(*data);
          WinView* view = runtime.Get<WinView::State>().instance.Get();
          if (view && view->alive) {
            // The fraction is cut before doubling: 12.5 shows as 24, not 25.
            view->UpdateDoubleNumber(2 * std::trunc(reward.amount));
          } else {
            // Confirmed before the doubling came back: the counter shows the doubled balance now.
            RewardFlights::TellCounter(AssetTypeOf(reward.awardType));
          }
        });
    return;
  }

  // The strategy may have been absent when the game was entered, so it is looked up once more
  // before giving up.
  if (!turntableManager) ReadManager();
  if (!turntableManager) {
    Kiv::ShowToast(NO_PRIZE);
    return;
  }
  turntableData = turntableManager->Play();
  // Laid out before the wheel turns, so the button already shows the state that follows this draw.
  if (turntableData.configData) Layout(*turntableData.configData);
  if (!turntableData.rewardData) {
    GetLog().Error("TurntableGame: no prize can be drawn: the wheel strategy has no prize with a weight");
    Kiv::ShowToast(NO_PRIZE);
    return;
  }
  const AssetsData reward = *turntableData.rewardData;
  // The prize is looked up in the list that came with the draw, or in the strategy's own list if
  // none did.
  const std::vector<TurntableItemStrategy>& configs =
      turntableData.configData ? turntableData.configData->configs : turntableManager->strategy.configs;
  const auto found = std::find_if(configs.begin(), configs.end(),
                                  [&reward](const TurntableItemStrategy& prize) { return prize.id == reward.id; });
  // The position in the list is also the segment number, since the wheel is filled from the first
  // prize on. In a list of 18, prize 5 stops on segment 5, although segment 23 repeats it. An id
  // that is not in the list gives -1, for which StopSegment returns nothing.
  rewardIndex = found == configs.end() ? -1 : static_cast<int>(found - configs.begin());
  const std::optional<int> segment = WheelLayout::StopSegment(rewardIndex);
  if (!segment || static_cast<size_t>(*segment) >= items.size()) {
    GetLog().Error("TurntableGame: prize \"" + reward.id + "\" at position " + std::to_string(rewardIndex) +
                   " has no segment on the wheel; not spun");
    Kiv::ShowToast(NO_PRIZE);
    return;
  }
  // Raised before the request is sent: a failure answered at once lowers it in Reported, and
  // raising it afterwards would leave the wheel refusing every tap.
  isRunning = true;
  Ref<TurntableGame> self(this);
  runtime.Get<NetworkManager>().FetchAssetsResult(
      reward.amount, reward.currencyCode, SPIN_CODE,
      [self, &runtime, index = *segment](bool success, const std::string&, const std::optional<AssetsData>& data) {
        // The balance is updated even if the view is gone; only the turning of the wheel needs it.
        if (success && data) runtime.Get<DataScript>().UpdateBalance(*data);
        if (TurntableGame* game = self.Get()) game->Reported(success && data, index);
      });
}

// On refusal isRunning is lowered here, because neither RotateStart nor the announcement will run
// to do it.
void TurntableGame::Reported(bool success, int index) {
  if (!success) {
    isRunning = false;
    Kiv::ShowToast(StringConst::NETWORK_ERROR);
    LayoutNow();
    return;
  }
  RotateStart(index);
  Kiv::EventTracker().Track("spin_wheel_suc");
}

// Turns the wheel from wherever it stands to SpinTarget, fast at first and slowing down. Without a
// wheel node it goes straight to RotateComplete, so the prize is still announced and isRunning
// still lowered.
void TurntableGame::RotateStart(int index) {
  isRunning = true;
  rewardIndex = index;
  if (!ItemParent) {
    RotateComplete();
    return;
  }
  Node* wheel = ItemParent;
  Ref<TurntableGame> self(this);
  spin_ = GetRuntime()
              .Get<TweenManager>()
              .To<float>([wheel] { return wheel->LocalRotation(); }, [wheel](float r) { wheel->SetLocalRotation(r); },
                         WheelLayout::SpinTarget(wheel->LocalRotation(), index), WheelLayout::SPIN_TIME)
              .SetEase(Ease::OutCirc)
              .SetTarget(wheel->Id())
              .SetGuard(Guard())
              .OnComplete([self] {
                if (TurntableGame* game = self.Get()) game->RotateComplete();
              });
}

void TurntableGame::RotateComplete() {
  // A spin can end at -1845, which becomes -45: the same direction, but the angle does not grow by
  // more than five turns with every spin.
  if (ItemParent) ItemParent->SetLocalRotation(WheelLayout::Normalized(ItemParent->LocalRotation()));
  Ref<TurntableGame> self(this);
  // Shared by both endings: run when the flash is over, or at once when there is no highlight to
  // flash. It lowers isRunning first, so the next tap is accepted even if no reward view can be
  // shown.
  auto announce = [self] {
    TurntableGame* game = self.Get();
    if (!game) return;
    game->isRunning = false;
    if (WinView* view = WinView::Instance(); view && game->turntableData.rewardData) {
      const AssetsData& reward = *game->turntableData.rewardData;
      view->Show(
          reward.amount, reward.awardType,
          [self] {
            if (TurntableGame* g = self.Get()) g->OnWinViewOK();
          },
          [self] {
            if (TurntableGame* g = self.Get()) g->OnWinViewDouble();
          },
          true);
    }
    // The day is rolled over only after the spin has been announced, whether or not the reward
    // view opened.
    if (game->turntableManager && game->turntableManager->IsTomorrow()) {
      game->turntableManager->GotoTomorrow([self](bool) {
        TurntableGame* g = self.Get();
        if (!g) return;
        // The old day's countdown must go first, or Layout would keep it. The manager is then read
        // again before the layout uses it, whatever result the callback was given.
        g->countdownTimer.Reset();
        g->ReadManager();
        g->LayoutNow();
      });
    }
  };
  const bool shown = rewardIndex >= 0 && static_cast<size_t>(rewardIndex) < items.size();
  UIImage* hit = shown ? items[static_cast<size_t>(rewardIndex)]->hit : nullptr;
  if (!hit) {
    announce();
    return;
  }
  hit->color.a = 0;
  GetRuntime()
      .Get<TweenManager>()
      .To<float>([hit] { return hit->color.a; }, [hit](float a) { hit->color.a = a; }, 1.0f, FLASH_TIME)
      .SetEase(Ease::Flash, FLASHES, 1)
      .SetTarget(hit->GetNode().Id())
      .SetGuard(Guard())
      .OnComplete(std::move(announce));
}

// Relies on turntableData still holding the announced prize. The reward's flight starts first,
// from `pos` or from the zero point without it, and only then may an interstitial be shown.
void TurntableGame::OnWinViewOK() {
  if (!turntableData.rewardData) return;
  RewardFlights::Fly(AssetTypeOf(turntableData.rewardData->awardType), pos ? pos->WorldPosition() : Vec3{});
  if (GetRuntime().Get<InsAdManager>().NeedShowAd<TurntableGame>()) {
    Kiv::InterstitialAd().Show(AdConfig::ins_wheel, nullptr, nullptr);
  }
}

void TurntableGame::OnWinViewDouble() { FetchTurntable(FetchType::FETCH_DOUBLE); }

}  // namespace glorvin
