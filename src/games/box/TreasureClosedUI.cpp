#include "games/box/TreasureClosedUI.h"

#include <string>

#include "base/Runtime.h"
#include "economy/AdConfig.h"
#include "economy/TreasureManager.h"
#include "net/GameNetworkManager.h"
#include "scene/Node.h"
#include "sdk/Kiv.h"
#include "ui/UICanvas.h"
#include "ui/ViewLayers.h"
#include "ui/dialogs/AdFailedView.h"

namespace glorvin {

TreasureClosedUI* TreasureClosedUI::Instance() {
  State& state = Runtime::Current().Get<State>();
  if (TreasureClosedUI* view = state.instance.Get()) return view;
  return UICanvas::Instance().GotoView<TreasureClosedUI>();
}

void TreasureClosedUI::BindFields() {
  UnlockBtn = BindNode("UnlockBtn");
  CloseBtn = BindNode("CloseBtn");
}

void TreasureClosedUI::OnCreate() {
  UIView::OnCreate();
  GetRuntime().Get<State>().instance = this;
  SetOrderInLayer(ViewLayers::DIALOG);
  OnClick(UnlockBtn, [this] { OnUnlockClicked(); });
  OnClick(CloseBtn, [this] { Close(); });
  GetNode().SetActive(false);
  alive = false;
}

void TreasureClosedUI::Show() {
  Kiv::EventTracker().Track("box_click");
  Node& node = GetNode();
  node.SetAsLastSibling();
  node.SetActive(true);
  alive = true;
  const AdConfig::NativePlacement place = GetRuntime().Get<AdConfig>().StandardPlacement();
  Ref<TreasureClosedUI> self(this);
  Kiv::NativeAd().showNativeAd(
      AdConfig::native_box_open, place.x, place.y, place.width,
      [self](const std::string&) {
        const TreasureClosedUI* popup = self.Get();
        if (popup && popup->alive) return;
        // Closed before its advertisement arrived.
        Kiv::NativeAd().dismissNativeAd();
        Kiv::NativeAd().PreloadNativeAd();
      },
      nullptr);
}

void TreasureClosedUI::Close() {
  GetNode().SetActive(false);
  alive = false;
  Kiv::NativeAd().dismissNativeAd();
  Kiv::NativeAd().PreloadNativeAd();
}

void TreasureClosedUI::OnUnlockClicked() {
  Kiv::EventTracker().Track("box_open");
  if (Kiv::RewardVideoAd().HasRewardedVideo()) {
    Close();
    Video();
    return;
  }
  AdFailedView::Open(GetRuntime(), AdConfig::native_box_ad_failed);
  Kiv::EventTracker().Track("Video_fail", "Video_fail_box");
}

void TreasureClosedUI::Video() {
  Runtime& runtime = GetRuntime();
  Kiv::RewardVideoAd().Show(
      AdConfig::video_box,
      [&runtime](const std::string&) {
        runtime.Get<GameNetworkManager>().StatAd(GameNetworkManager::GAME_CODE_BOX, GameNetworkManager::AD_VIDEO, 1);
        runtime.Get<TreasureManager>().OnVideoWatched();
      },
      nullptr, nullptr);
}

}  // namespace glorvin
