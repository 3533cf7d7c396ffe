/*
 * Presents one reward at a time in a reused view and reports back through the caller's callbacks.
 * Show and ShowInviteEarn store the actions and end in Present, which resets the common nodes,
 * starts the close delay, fills in the part for the asset type and may ask for a native ad.
 * Confirm hides the view and runs okAction, while Double goes through a rewarded video to
 * doubleAction. `alive` tells a late ad callback whether the view is still showing, and delays_
 * and tweens_ hold the work in progress.
 */
#include "ui/dialogs/WinView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "anim/TweenManager.h"
#include "anim/ValueRolling.h"
#include "async/Scheduler.h"
#include "base/Runtime.h"
#include "economy/AdConfig.h"
#include "fx/CoinParticleSystem.h"
#include "fx/MoneyParticleSystem.h"
#include "fx/SoundManager.h"
#include "net/DataScript.h"
#include "scene/Node.h"
#include "scene/Text.h"
#include "sdk/Kiv.h"
#include "ui/UICanvas.h"
#include "ui/ViewTweens.h"
#include "wire/NumberText.h"

namespace glorvin {

namespace {

// Lets a template leave out a node: a null pointer is skipped.
void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

WinView* WinView::Instance() {
  State& state = Runtime::Current().Get<State>();
  if (WinView* view = state.instance.Get()) return view;
  WinView* view = UICanvas::Instance().GotoView<WinView>();
  state.instance = view;
  // Made only to be shown: the caller's Show activates it.
  if (view) {
    view->GetNode().SetActive(false);
    view->alive = false;
  }
  return view;
}

std::string WinView::InviteText(int32_t inviteNum) {
  if (inviteNum == 0) return BeInviteStr;
  std::string text = InviteStr;
  // InviteStr must contain "{0}", or find returns npos and replace throws. The 3 is the
  // placeholder's length, so 4 gives "Invited 4 friends".
  text.replace(text.find("{0}"), 3, std::to_string(inviteNum));
  return text;
}

void WinView::BindFields() {
  coinUI = BindNode("coinUI");
  propUI = BindNode("propUI");
  moneyUI = BindNode("moneyUI");
  DoubleBtn = BindNode("DoubleBtn");
  DoubleOkBtn = BindNode("DoubleOkBtn");
  OkBtn = BindNode("OkBtn");
  MoneyBtn = BindNode("MoneyBtn");
  CloseBtn = BindNode("CloseBtn");
  BigWin = BindNode("BigWin");
  YouWin = BindNode("YouWin");
  InviteEarn = BindNode("InviteEarn");
  inviteText = Bind<Text>("inviteText");
  coinNumberText = Bind<Text>("coinNumberText");
  propNumberText = Bind<Text>("propNumberText");
  moneyNumberText = Bind<Text>("moneyNumberText");
  propTransform = BindNode("propTransform");
  moneyEffect = BindNode("moneyEffect");
  coinParticle = Bind<CoinParticleSystem>("CoinParticleSystem");
  moneyParticle = Bind<MoneyParticleSystem>("MoneyParticleSystem");
}

void WinView::OnCreate() {
  UIView::OnCreate();
  // Recorded here too, so that a view created by another route than Instance is the one Instance
  // returns from then on.
  GetRuntime().Get<State>().instance = this;
  SetOrderInLayer(SORTING_ORDER);
  OnClick(DoubleBtn, [this] { Double(); });
  for (Node* confirm : {OkBtn, DoubleOkBtn, MoneyBtn, CloseBtn}) OnClick(confirm, [this] { Confirm(); });
  OnClick(&GetNode(), [this] {
    // A background tap counts as a confirmation, but only after the close delay; the confirm
    // buttons do not check canRemove.
    if (canRemove) Confirm();
  });
}

void WinView::OnDestroy() { StopAnimations(); }

void WinView::Show(float amount, int32_t awardType, std::function<void()> ok, std::function<void()> onDouble,
                   bool canDouble) {
  Show(amount, AssetTypeOf(awardType), std::move(ok), std::move(onDouble), canDouble);
}

void WinView::Show(float amount, ASSETS_TYPE type, std::function<void()> ok, std::function<void()> onDouble,
                   bool canDouble) {
  // Both actions are replaced at every showing, even by empty ones, so that nothing left from an
  // earlier reward runs for this one.
  doubleAction = std::move(onDouble);
  okAction = std::move(ok);
  SetShown(InviteEarn, false);
  Present(amount, type, canDouble, false);
}

void WinView::ShowInviteEarn(float amount, ASSETS_TYPE type, int32_t inviteNum, std::function<void()> ok) {
  doubleAction = nullptr;
  okAction = std::move(ok);
  SetShown(InviteEarn, true);
  if (inviteText) inviteText->text = InviteText(inviteNum);
  Present(amount, type, false, true);
}

void WinView::Present(float amount, ASSETS_TYPE type, bool canDouble, bool invite) {
  Node& node = GetNode();
  // Later views may have been pushed since the last showing: come back on top.
  node.SetAsLastSibling();
  node.SetActive(true);
  alive = true;
  currentType = type;
  canRemove = false;
  // The nodes are shared by all kinds of reward, so what the last showing turned on is hidden
  // before the switch shows its own part.
  for (Node* hidden : {CloseBtn, coinUI, propUI, moneyUI, BigWin, YouWin}) SetShown(hidden, false);
  delays_.push_back(GetRuntime().Get<Scheduler>().Delay(
      CLOSE_DELAY,
      [this] {
        SetShown(CloseBtn, true);
        canRemove = true;
      },
      TimeKind::Scaled, Guard()));

  TweenManager& tweens = GetRuntime().Get<TweenManager>();
  // The view is reused, so finished tweens and delays are cleared out at each showing; otherwise
  // both lists would keep growing.
  std::erase_if(tweens_, [](const Tween& tween) { return !tween.IsActive(); });
  std::erase_if(delays_, [](const TaskHandle& delay) { return !delay.IsActive(); });
  bool rewardSound = false;
  switch (type) {
    case ASSETS_TYPE::Money: {
      SetShown(moneyUI, true);
      // For an invitation, InviteEarn is the headline, so the win banners stay hidden in each case
      // below.
      if (!invite) SetShown(BigWin, true);
      if (moneyNumberText) {
        moneyNumberText->text = "$" + GeneralText(amount);
        tweens_.push_back(
            ViewTweens::ScaleFrom(moneyNumberText->GetNode(), 0, MONEY_POP_SCALE, MONEY_POP_TIME, Ease::OutBounce));
      }
      SetShown(moneyEffect, true);
      if (moneyParticle) moneyParticle->Play();
      rewardSound = true;
      break;
    }
    case ASSETS_TYPE::LuckSlot: {
      SetShown(propUI, true);
      if (!invite) {
        SetShown(YouWin, true);
        // One or the other: DoubleBtn leads to the video, DoubleOkBtn simply confirms.
        SetShown(DoubleBtn, canDouble);
        SetShown(DoubleOkBtn, !canDouble);
      }
      if (propNumberText) propNumberText->text = "x" + GroupedText(amount);
      if (propTransform) tweens_.push_back(ViewTweens::ScaleFrom(*propTransform, 0, 1, PROP_POP_TIME, Ease::OutBounce));
      Kiv::EventTracker().Track("Coupon_Card");
      break;
    }
    case ASSETS_TYPE::Coin: {
      SetShown(coinUI, true);
      // Strictly above the limit: 8000 is a normal win with 50 coins, 8001 a big one with 100. An
      // invitation is never big.
      const bool big = !invite && amount > BIG_WIN_AMOUNT;
      if (!invite) SetShown(big ? BigWin : YouWin, true);
      if (coinParticle) coinParticle->Play(big ? BIG_WIN_COINS : WIN_COINS);
      if (coinNumberText) {
        Text* label = coinNumberText;
        label->text = "0";
        // The roll runs on whole numbers: 1234.9 is cut to 1234 and counted up from 0. The
        // callback writes only to the label, so the label's guard is used, not the view's.
        tweens_.push_back(
            NumberRolling(tweens, 0, static_cast<int>(std::trunc(amount)), COIN_ROLL_TIME, [label](int value) {
              label->text = GroupedText(value);
            }).SetGuard(label->Guard()));
      }
      rewardSound = true;
      break;
    }
    // Other types show no reward and play no sound, but the close delay is already running, so the
    // view can still be dismissed.
    default: break;
  }
  if (rewardSound) GetRuntime().Get<SoundManager>().PlayOnlySe(REWARD_SOUND, false);
  ShowNative();
}

void WinView::ShowNative() {
  DataScript& data = GetRuntime().Get<DataScript>();
  if (!data.showNative) return;
  // A one-time request: cleared before the ad is asked for, so later showings skip the ad until
  // the flag is set again.
  data.showNative = false;
  const AdConfig::NativePlacement at = GetRuntime().Get<AdConfig>().StandardPlacement();
  Ref<WinView> self(this);
  Kiv::NativeAd().showNativeAd(
      AdConfig::native_settlement, at.x, at.y, at.width,
      [self](const std::string&) {
        WinView* view = self.Get();
        // The reward may have been confirmed before this callback runs. With the view hidden or
        // gone, the ad is dismissed and the next one preloaded.
        if (view && view->alive) return;
        Kiv::NativeAd().dismissNativeAd();
        Kiv::NativeAd().PreloadNativeAd();
      },
      [](const std::string&) {});
}

// Called once doubling is done, so the offer gives way to the plain confirm button.
void WinView::UpdateDoubleNumber(float amount) {
  if (propNumberText) propNumberText->text = "x" + GroupedText(amount);
  SetShown(DoubleOkBtn, true);
  SetShown(DoubleBtn, false);
}

// Does not run okAction, so a caller that hides the view directly gets no confirmation; that is
// Confirm's part.
void WinView::Hide() {
  GetNode().SetActive(false);
  Kiv::NativeAd().dismissNativeAd();
  Kiv::NativeAd().PreloadNativeAd();
  delays_.clear();
  alive = false;
}

// Run on destruction, so that no tween goes on changing nodes that are being torn down.
void WinView::StopAnimations() {
  delays_.clear();
  for (Tween& tween : tweens_) tween.Kill();
  tweens_.clear();
}

void WinView::Confirm() {
  Hide();
  if (moneyParticle) moneyParticle->Stop();
  if (okAction) {
    // Moved out and cleared before the call, because the action may show this view again with a
    // new okAction, which clearing afterwards would erase. Hiding first matters for the same
    // reason.
    std::function<void()> action = std::move(okAction);
    okAction = nullptr;
    action();
  }
}

void WinView::Double() {
  Kiv::EventTracker().Track("Double_Coupon_Click");
  if (!Kiv::RewardVideoAd().HasRewardedVideo()) {
    Kiv::ShowToast(AD_NOT_READY);
    Kiv::EventTracker().Track("Video_fail", "Video_fail_doublecoupon");
    // doubleAction is kept, so the player can press the button again once a video is ready.
    return;
  }
  Ref<WinView> self(this);
  Kiv::RewardVideoAd().Show(
      AdConfig::video_double,
      [self](const std::string&) {
        WinView* view = self.Get();
        if (!view || !view->doubleAction) return;
        // Taken out before it runs, so a second callback for the same offer finds it empty and
        // does not double again.
        std::function<void()> action = std::move(view->doubleAction);
        view->doubleAction = nullptr;
        action();
      },
      [](const std::string&) { Kiv::ShowToast(AD_LOADING); }, [](const std::string&) {});
}

}  // namespace glorvin
