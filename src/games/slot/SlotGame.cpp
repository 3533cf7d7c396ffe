// The slot game's life cycle, its buttons and their countdowns (the spin itself: SlotGameSpin.cpp).

#include "games/slot/SlotGame.h"

#include <algorithm>

#include "async/Scheduler.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "economy/AdConfig.h"
#include "economy/GameManager.h"
#include "economy/GameStrategyManagers.h"
#include "economy/SlotManager.h"
#include "fx/SoundManager.h"
#include "games/slot/SlotMachine.h"
#include "net/AccountEvents.h"
#include "net/DataScript.h"
#include "scene/Node.h"
#include "scene/Text.h"
#include "scene/widgets/Button.h"
#include "sdk/Kiv.h"
#include "ui/dialogs/AdFailedView.h"
#include "ui/main/MainUI.h"
#include "wire/Record.h"

namespace glorvin {

void SlotGame::BindFields() {
  closeBtn = Bind<Button>("closeBtn");
  freeBtn = Bind<Button>("freeBtn");
  videoBtn = Bind<Button>("videoBtn");
  couponBtn = Bind<Button>("couponBtn");
  couponNumText = Bind<Text>("couponNumText");
  awardNumText = Bind<Text>("awardNumText");
  couponCountDownText = Bind<Text>("couponCountDownText");
  videoCountDownText = Bind<Text>("videoCountDownText");
  slotCtrs.clear();
  if (Node* reels = BindNode("slotCtrs")) slotCtrs = reels->GetComponentsInChildren<SlotMachine>(true);
  // Logged and no more; the reels that were found stay in use.
  if (slotCtrs.size() != 3)
    GetLog().Error(TemplatePath() + ": the machine has " + std::to_string(slotCtrs.size()) + " reels, not 3");
  light1 = BindNode("light1");
  light2 = BindNode("light2");
  redObj = BindNode("redObj");
  couponNeedText = Bind<Text>("couponNeedText");
  lastWinText = Bind<Text>("lastWinText");
  messageText = Bind<Text>("messageText");
}

void SlotGame::OnCreate() {
  UIView::OnCreate();
  didShowDelegate.Connect([this](UIView&) { DidShow(); }).Release();
  didHideDelegate.Connect([](UIView&) {}).Release();
}

void SlotGame::Start() {
  OnClick(freeBtn, [this] { OnFreeSpinClicked(); });
  OnClick(videoBtn, [this] { OnVideoClicked(); });
  OnClick(couponBtn, [this] { OnCouponClicked(); });
  OnClick(closeBtn, [this] { OnCloseClicked(); });
  // Just above the main screen (and under whatever the canvas shows over the games).
  MainUI* main = MainUI::ins();
  // Sibling indexes compare just under one parent. If the main screen shares it and stands at 2,
  // the game goes to 3; otherwise it takes index 1.
  const bool besideMain = main && main->GetNode().Parent() == GetNode().Parent();
  GetNode().SetSiblingIndex(besideMain ? main->GetNode().GetSiblingIndex() + 1 : 1);
}

void SlotGame::OnDestroy() {
  events_.clear();
  delays_.clear();
  intervalTween.Kill();
  if (leftCleanup_) {
    // Find can come back empty, so the shared state is tested before use. leftCleanup_ limits this
    // to an action that this game left and Exit has not cleared already.
    if (AdFailedViewShared* shared = GetRuntime().Find<AdFailedViewShared>()) shared->removeDelegate = nullptr;
  }
}

void SlotGame::DidShow() {
  // All three spin buttons are disabled here; UpdateButton enables those the slot progress allows.
  for (Button* button : {couponBtn, videoBtn, freeBtn})
    SetButtonEnable(button ? &button->GetNode() : nullptr, false, false);
  SoundManager& sound = GetRuntime().Get<SoundManager>();
  if (sound.CanPlayBackSound()) sound.PlayBacksound(BACK_SOUND, true);
}

void SlotGame::Enter() {
  BaseGame<SlotGame>::Enter();
  for (SlotMachine* reel : slotCtrs) {
    reel->Initstallize();
    reel->AddItems();
  }
  ShowTokens();
  Runtime& runtime = GetRuntime();
  // Entering again without an Exit between keeps the existing listeners, so one token change is
  // not handled twice.
  if (events_.empty()) {
    // Tokens won elsewhere while the machine is open (the treasure box) open the token button.
    events_.push_back(EventCenter::StartListening(EventConst::SLOT_NUM_CHANGE, this, &SlotGame::OnTokensChanged));
    events_.push_back(runtime.Get<AccountEvents>().onBalanceRefreshed.Connect([this](AssetType kind, float) {
      if (kind == AssetType::LuckSlot) OnTokensChanged();
    }));
  }
  // Without a slot strategy slotManager stays null, and the handlers below test it before they
  // spin or refresh.
  slotManager = runtime.Get<GameStrategyManagers>().slotManager;
  if (!slotManager) return ShowClosed();
  SetShown(messageText, false);
  UpdateButton(slotManager->GetPrograss());
}

void SlotGame::Exit() {
  BaseGame<SlotGame>::Exit();
  SoundManager& sound = GetRuntime().Get<SoundManager>();
  if (sound.CanPlayBackSound()) sound.PlayBacksound(MAIN_BACK_SOUND, true);
  // Resetting the handles matters as well as stopping the ticks: UpdateButton creates a countdown
  // when its handle is empty.
  countdownTimer.Reset();
  videoCountdownTimer.Reset();
  StopReels();
  isRunning = false;
  StopLights();
  sound.StopLoop();
  // The pop-up's cleanup action would call this view, which is about to go.
  if (leftCleanup_) {
    AdFailedView::removeDelegate() = nullptr;
    leftCleanup_ = false;
  }
  events_.clear();
  delays_.clear();
  // Comes last, after everything that could call back into this view has been let go.
  RemoveFromSuperview();
}

void SlotGame::ShowClosed() {
  GetLog().Error("SlotGame: the strategy document has no slot machine; the machine stays closed");
  for (Button* button : {couponBtn, videoBtn, freeBtn})
    SetButtonEnable(button ? &button->GetNode() : nullptr, false, false);
  // The free button is left visible but disabled, so the machine still has a button in its place
  // beside the message.
  SetShown(freeBtn, true);
  SetShown(videoBtn, false);
  SetShown(redObj, false);
  SetShown(videoCountDownText, false);
  SetShown(couponCountDownText, false);
  SetShown(messageText, true);
  SetText(messageText, CLOSED);
}

void SlotGame::ShowTokens() { SetText(couponNumText, std::to_string(GetRuntime().Get<DataScript>().slotNum)); }

void SlotGame::OnTokensChanged() {
  ShowTokens();
  // During a spin just the number changes; the buttons stay as they are. Outside one, the new
  // amount may reach the ticket cost, so the progress is read again.
  if (!isRunning && slotManager) FetchSlotPrograss();
}

bool SlotGame::Enabled(const Button* button) const { return button && button->IsEnabled(); }

void SlotGame::SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void SlotGame::SetShown(Component* onNode, bool shown) { SetShown(onNode ? &onNode->GetNode() : nullptr, shown); }

// Turns the slot progress into button states. freeFlag 1 shows the free button and skips the video
// entry. Otherwise that entry picks one of three states: spins left show the free button, a
// countdown shows the video button disabled with its time, and neither shows it enabled. The token
// button is decided apart from these. It can be called at any time, as running countdowns are
// kept.
void SlotGame::UpdateButton(const SlotPrograss& prograss) {
  GetLog().Debug(ToJsonText(prograss));
  const bool free = prograss.freeFlag == 1;
  Node* freeNode = freeBtn ? &freeBtn->GetNode() : nullptr;
  Node* videoNode = videoBtn ? &videoBtn->GetNode() : nullptr;
  Node* couponNode = couponBtn ? &couponBtn->GetNode() : nullptr;
  SetShown(freeNode, free);
  SetShown(videoNode, !free);
  SetButtonEnable(freeNode, free, false);
  for (const SlotInfo& info : prograss.list) {
    if (info.type == USE_VIDEO) {
      if (free) continue;
      videoSlotInfo = info;
      if (info.leftTimes > 0) {
        // A free spin between the video spins.
        SetShown(freeNode, true);
        SetShown(videoNode, false);
        SetShown(videoCountDownText, false);
        SetButtonEnable(freeNode, true, false);
      } else if (info.countdown != 0) {
        SetShown(freeNode, false);
        SetButtonEnable(videoNode, false, false);
        SetShown(videoCountDownText, true);
        // A countdown already running keeps its timer, whose ticks refresh the text. Making
        // another on each refresh would start the count over. A countdown of 30 gives 30 repeats
        // of one second.
        if (!videoCountdownTimer) {
          SetText(videoCountDownText, DataScript::GetCountDownTimeCard(std::to_string(info.countdown)));
          videoCountdownTimer = Timer::Create(
              1, info.countdown, [this] { UpdateVideoCountDown(); }, [this] { EndVideoCountDown(); }, false);
          videoCountdownTimer->Start();
        }
      } else {
        SetShown(freeNode, false);
        SetButtonEnable(videoNode, true, false);
        SetShown(videoCountDownText, false);
      }
    } else if (info.type == USE_COUPON) {
      couponSlotInfo = info;
      if (info.countdown != 0) {
        SetButtonEnable(couponNode, false, false);
        SetShown(redObj, false);
        SetShown(couponCountDownText, true);
        // Same rule as the video countdown: one timer at a time, made again after EndCountDown has
        // reset the handle.
        if (!countdownTimer) {
          SetText(couponCountDownText, DataScript::GetCountDownTimeCard(std::to_string(info.countdown)));
          countdownTimer = Timer::Create(
              1, info.countdown, [this] { UpdateCountDown(); }, [this] { EndCountDown(); }, false);
          countdownTimer->Start();
        }
      } else {
        SetButtonEnable(couponNode, true, false);
        SetShown(redObj, true);
        SetText(couponNeedText, "x" + std::to_string(info.ticketCost));
        SetShown(couponCountDownText, false);
        // Enabled above, then disabled again when the tokens fall short: with 3 tokens and a
        // ticketCost of 5 the price stays readable but the button is off. Holding exactly 5 is
        // enough.
        if (GetRuntime().Get<DataScript>().slotNum < info.ticketCost) SetButtonEnable(couponNode, false, false);
      }
    }
  }
}

void SlotGame::FetchSlotPrograss() {
  if (!slotManager) return;
  // The copy is kept in slotPrograss, and the buttons are drawn from that same copy.
  slotPrograss = slotManager->GetPrograss();
  UpdateButton(slotPrograss);
}

void SlotGame::UpdateCountDown() {
  if (countdownTimer) {
    SetText(couponCountDownText, DataScript::GetCountDownTimeCard(std::to_string(countdownTimer->RepeatCount())));
  }
}

void SlotGame::EndCountDown() {
  // The handle is emptied before the refresh, so UpdateButton can start a new countdown if the
  // progress still reports one. While the reels spin, the refresh is left out.
  countdownTimer.Reset();
  if (!isRunning) FetchSlotPrograss();
}

void SlotGame::UpdateVideoCountDown() {
  if (videoCountdownTimer) {
    SetText(videoCountDownText, DataScript::GetCountDownTimeCard(std::to_string(videoCountdownTimer->RepeatCount())));
  }
}

void SlotGame::EndVideoCountDown() {
  videoCountdownTimer.Reset();
  if (!isRunning) FetchSlotPrograss();
}

void SlotGame::OnFreeSpinClicked() {
  if (!slotManager) return Kiv::ShowToast(CLOSED);
  // Free spins are played as USE_VIDEO because the spins left that bring up the free button belong
  // to the video entry.
  PlaySlot(USE_VIDEO);
  Kiv::EventTracker().Track("Slot_Play_Free");
}

void SlotGame::OnVideoClicked() {
  if (isRunning) return;
  Kiv::EventTracker().Track("Slot_Play_Click");
  if (!slotManager) return Kiv::ShowToast(CLOSED);
  // Taps are handled on the disabled button too, to say why it does not spin.
  if (!Enabled(videoBtn)) {
    Kiv::ShowToast(VIDEO_COOL_DOWN);
    Kiv::EventTracker().Track("Slot_Play_Click_Gray");
    return;
  }
  // The ad and the pop-up can outlast this view, so their callbacks test a Ref before they touch
  // the game.
  Ref<SlotGame> self(this);
  if (Kiv::RewardVideoAd().HasRewardedVideo()) {
    // The spin starts from the callback passed first, not from the tap; the second one just tells
    // the player that ads are loading.
    Kiv::RewardVideoAd().Show(
        AdConfig::video_slot,
        [self](const std::string&) {
          if (SlotGame* game = self.Get()) {
            game->PlaySlot(USE_VIDEO);
            Kiv::EventTracker().Track("Slot_Play_Suc");
          }
        },
        [](const std::string&) { Kiv::ShowToast(ADS_LOADING); }, nullptr);
    return;
  }
  // With no ad ready, the pop-up opens instead. Its removeDelegate is shared rather than owned by
  // this view, so leftCleanup_ records that Exit or OnDestroy has to clear it.
  AdFailedView::removeDelegate() = [self] {
    if (SlotGame* game = self.Get()) game->OnCloseClicked();
  };
  leftCleanup_ = true;
  AdFailedView::Open(GetRuntime(), AdConfig::native_slot_ad_failed);
  Kiv::EventTracker().Track("Video_fail", "Video_fail_slot");
}

void SlotGame::OnCouponClicked() {
  if (isRunning) return;
  if (!slotManager) return Kiv::ShowToast(CLOSED);
  if (Enabled(couponBtn)) {
    PlaySlot(USE_COUPON);
    Kiv::EventTracker().Track("Slot_Couponuse_Click_Suc");
  } else if (couponSlotInfo.leftTimes != 0) {
    if (AdFailedView* view = AdFailedView::Open(GetRuntime(), AdConfig::native_slot_not_coupon)) {
      view->SetTips(NOT_ENOUGH_COUPON, COUPON_TIPS, COUPON_BUTTON, [self = Ref<SlotGame>(this)] {
        if (SlotGame* game = self.Get()) game->OnCloseClicked();
      });
    }
    Kiv::EventTracker().Track("Slot_Couponuse_Click_Gray");
  } else {
    Kiv::EventTracker().Track("Slot_Couponuse_Click_CD");
  }
}

void SlotGame::OnCloseClicked() {
  // Leaving is refused while the reels turn. The pop-ups' actions come through here as well, so
  // they follow the same rule.
  if (isRunning) return Kiv::ShowToast(STILL_SPINNING);
  StopReels();
  isRunning = false;
  StopLights();
  GetRuntime().Get<SoundManager>().StopLoop();
  // The main screen's tabs follow the game entered.
  GetRuntime().Get<GameManager>().EnterByName(GameManager::SCRATCH_GAME);
}

void SlotGame::Delay(float time, std::function<void()> callback) {
  // Finished delays are dropped at each new one, so the list does not grow over a long session.
  // Those still waiting are held here until Exit or OnDestroy clears them.
  std::erase_if(delays_, [](const TaskHandle& delay) { return !delay.IsActive(); });
  delays_.push_back(GetRuntime().Get<Scheduler>().Delay(time, std::move(callback), TimeKind::Scaled, Guard()));
}

}  // namespace glorvin
