/*
 * Takes one granted box opening from the closed box to its payout. Show copies the award and the
 * reply's flags, then a tap starts the armature, whose completion signal leads to Opened and on to
 * the reward view. That view's first callback and the pop-up's own button both end in Hide, where
 * the flight to the counter and the interstitial happen. tapped_ guards the step into the reward
 * and rewardPending_ the payout, so Show has to set both afresh. Doubling goes through the server
 * and may finish after the pop-up has closed.
 */
#include "games/box/TreasureOpenUI.h"

#include <string>

#include "anim/TweenManager.h"
#include "base/Runtime.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "economy/AdConfig.h"
#include "economy/TreasureManager.h"
#include "fx/CoinParticleSystem.h"
#include "fx/SoundManager.h"
#include "games/box/BoxOpening.h"
#include "net/DataScript.h"
#include "net/GameNetworkManager.h"
#include "scene/Node.h"
#include "scene/Text.h"
#include "sdk/Kiv.h"
#include "ui/UICanvas.h"
#include "ui/ViewLayers.h"
#include "ui/ViewTweens.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/RewardFlights.h"
#include "ui/main/TreasureBoxButton.h"

namespace glorvin {

namespace {

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

TreasureOpenUI* TreasureOpenUI::Instance() {
  State& state = Runtime::Current().Get<State>();
  if (TreasureOpenUI* view = state.instance.Get()) return view;
  return UICanvas::Instance().GotoView<TreasureOpenUI>();
}

void TreasureOpenUI::BindFields() {
  OKBtn = BindNode("OKBtn");
  earnObj = BindNode("earnObj");
  boxObj = BindNode("boxObj");
  boxArmature = Bind<BoxOpening>("boxArmature");
  lightObj = BindNode("lightObj");
  tipObj = Bind<Text>("tipObj");
  coinParticle = Bind<CoinParticleSystem>("CoinParticleSystem");
}

void TreasureOpenUI::OnCreate() {
  UIView::OnCreate();
  // From here on Instance() finds this view in the runtime's state and no longer goes through the
  // view stack.
  GetRuntime().Get<State>().instance = this;
  SetOrderInLayer(ViewLayers::DIALOG);
  OnClick(OKBtn, [this] { Hide(); });
  OnClick(boxObj, [this] { OnBoxTapped(); });
  if (boxArmature) opened_ = boxArmature->onComplete.Connect([this] { Opened(); });
  // The dim end of the hint's flash: the template's own colour with alpha 0.2. Show supplies the
  // bright end, the same colour with alpha 1.
  if (tipObj) {
    toColor = tipObj->color;
    toColor.a = TIP_ALPHA;
  }
  GetNode().SetActive(false);
  alive = false;
}

// The lambda connected in OnCreate holds a bare pointer to this view, so the connection has to go
// with it.
void TreasureOpenUI::OnDestroy() {
  opened_.Disconnect();
  tipTween_.Kill();
}

void TreasureOpenUI::Show() {
  Node& node = GetNode();
  node.SetAsLastSibling();
  node.SetActive(true);
  alive = true;
  // Cleared before the armature is touched: Opened ignores a completion until a tap in this
  // showing sets it.
  tapped_ = false;
  rewardPending_ = true;
  const std::optional<GameServerData>& data = GetRuntime().Get<TreasureManager>().gameServerData;
  // A copy, so a later reply stored in TreasureManager cannot change the reward while the pop-up
  // is up. With no reply or an empty award list it stays empty and Reward() gives nullptr.
  reward_ = data && !data->awards.empty() ? std::optional(data->awards.front()) : std::nullopt;
  doubled_ = data && data->doubled;
  interstitial_ = data && data->ads && data->ads->actual.interstitial;
  SetShown(earnObj, false);
  SetShown(lightObj, false);
  SetShown(boxObj, true);
  if (boxArmature) boxArmature->Rewind();
  if (boxObj)
    ViewTweens::ScaleFrom(*boxObj, BOX_START_SCALE, 1, BOX_BOUNCE_TIME, Ease::OutBounce).SetUpdate(TimeKind::Unscaled);
  if (tipObj) {
    Text* tip = tipObj;
    tip->GetNode().SetActive(true);
    // Show may run again without a Hide in between; the old flash must stop before the colour is
    // reset, or two loops would write the same text.
    tipTween_.Kill();
    Color from = toColor;
    from.a = 1;
    tip->color = from;
    // Alpha goes from 1 to 0.2 in one second and back in the next, so a full flash takes two
    // seconds. The loop has no end of its own: a tap, Hide or OnDestroy kills it, and the guard
    // ties it to the text its lambdas point to.
    tipTween_ = GetRuntime()
                    .Get<TweenManager>()
                    .To<Color>([tip] { return tip->color; }, [tip](Color c) { tip->color = c; }, toColor, TIP_FADE_TIME)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetAmbient()
                    .SetGuard(tip->Guard());
  }
}

void TreasureOpenUI::OnBoxTapped() {
  // Further taps while the opening plays are dropped, so it is not restarted halfway.
  if (!boxArmature || boxArmature->IsPlaying()) return;
  tapped_ = true;
  boxArmature->Play();
  SetShown(lightObj, true);
  if (tipObj) tipObj->GetNode().SetActive(false);
  tipTween_.Kill();
}

void TreasureOpenUI::Opened() {
  // Only an opening the player's tap started, in a pop-up still open, leads to the reward.
  if (!tapped_ || !GetNode().ActiveSelf()) return;
  // The reward view covers the screen from here on: the box and its light go, so nothing keeps
  // changing under it.
  SetShown(boxObj, false);
  SetShown(lightObj, false);
  if (boxArmature) boxArmature->Rewind();
  const GameServerAward* reward = Reward();
  if (!reward) {
    GetLog().Error("TreasureOpenUI: the opening's reply holds no award");
    // Hide still settles the showing: without an award it skips the flight, but an interstitial
    // the reply asked for is shown.
    Hide();
    return;
  }
  const AssetType kind = reward->GetAssetsType();
  if ((kind == AssetType::Coin || kind == AssetType::Cash) && coinParticle) coinParticle->Play(BURST_COINS);
  GetRuntime().Get<SoundManager>().PlayOnlySe(REWARD_SOUND, false);
  Kiv::EventTracker().Track("box_settlement");
  if (WinView* view = WinView::Instance()) {
    // The reward view may outlast this pop-up, so its callbacks hold a Ref and do nothing once the
    // pop-up is gone.
    Ref<TreasureOpenUI> self(this);
    view->Show(
        reward->amount, reward->awardType,
        [self] {
          if (TreasureOpenUI* popup = self.Get()) popup->Hide();
        },
        [self] {
          if (TreasureOpenUI* popup = self.Get()) popup->OnWinViewDouble();
        },
        doubled_);
  }
}

void TreasureOpenUI::Hide() {
  GetNode().SetActive(false);
  alive = false;
  tipTween_.Kill();
  // Both the pop-up's button and the reward view can call Hide for the same showing; the first
  // call clears the flag, and a second one stops here.
  if (!rewardPending_) return;
  rewardPending_ = false;
  if (const GameServerAward* reward = Reward()) {
    // Without a box button on screen the flight starts from the world origin.
    const TreasureBoxButton* box = TreasureBoxButton::ins();
    RewardFlights::Fly(reward->GetAssetsType(), box ? box->GetNode().WorldPosition() : Vec3{});
  }
  if (interstitial_) {
    GameNetworkManager& net = GetRuntime().Get<GameNetworkManager>();
    net.StatAd(GameNetworkManager::GAME_CODE_BOX, GameNetworkManager::AD_INS, 1);
    Kiv::InterstitialAd().Show(AdConfig::ins_box, nullptr, nullptr);
  }
}

// Asks the server to double the box reward. The reply handler captures the runtime and not this
// view, since the pop-up may be gone by the time it runs.
void TreasureOpenUI::OnWinViewDouble() {
  Runtime& runtime = GetRuntime();
  GameNetworkManager& net = runtime.Get<GameNetworkManager>();
  net.StatAd(GameNetworkManager::GAME_CODE_BOX, GameNetworkManager::AD_VIDEO, 1);
  net.FetchGameDoubleReward(GameNetworkManager::GAME_CODE_BOX, [&runtime](bool success, int32_t, const std::string&,
                                                                          const std::optional<GameServerData>& data) {
    if (!success || !data) {
      Kiv::ShowToast(DOUBLE_FAILED);
      return;
    }
    Kiv::EventTracker().Track("Double_Coupon_Suc");
    // Stored before the award is looked at, so a reply with balances but no award still updates
    // the balance.
    runtime.Get<DataScript>().UpdateBalance(data->balances);
    if (data->awards.empty()) return;
    const GameServerAward& award = data->awards.front();
    WinView* view = runtime.Get<WinView::State>().instance.Get();
    if (view && view->alive) {
      // The number shown is worked out here from the reply's award: an amount of 50 is shown as
      // 100.
      view->UpdateDoubleNumber(2 * award.amount);
    } else {
      // Closed before the doubling came back: the counter shows the doubled balance now.
      RewardFlights::TellCounter(award.GetAssetsType());
    }
  });
}

void TreasureOpenUI::AddMoneyEffect() { EventCenter::TriggerEvent(EventConst::ADD_COIN); }

}  // namespace glorvin
