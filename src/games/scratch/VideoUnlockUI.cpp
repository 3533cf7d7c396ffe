#include "games/scratch/VideoUnlockUI.h"

#include <string>

#include "base/Runtime.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "economy/AdConfig.h"
#include "economy/InstanceRegistry.h"
#include "games/scratch/ScratchGame.h"
#include "net/GameNetworkManager.h"
#include "platform/Settings.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "sdk/Kiv.h"
#include "ui/ButtonClickHelper.h"
#include "ui/dialogs/AdFailedView.h"

namespace glorvin {

VideoUnlockUI* VideoUnlockUI::ins() { return Runtime::Current().Get<InstanceRegistry>().Get<VideoUnlockUI>(); }

void VideoUnlockUI::ReadProperties(VideoUnlockUI& panel, PropertyReader& reader) {
  reader.ReadNode("UnlockBtn", panel.UnlockBtn);
}

void VideoUnlockUI::Awake() {
  GetRuntime().Get<InstanceRegistry>().Set<VideoUnlockUI>(this, Guard());
  GetNode().SetActive(false);
}

void VideoUnlockUI::Start() {
  ButtonClickHelper::AddClickEvent(
      UnlockBtn, [this](Node&) { OnClickUnlockBtn(); }, Guard());
}

void VideoUnlockUI::Show() { GetNode().SetActive(true); }

void VideoUnlockUI::OnClickUnlockBtn() {
  Runtime& runtime = GetRuntime();
  Kiv::EventTracker().Track("Unlock_video");
  if (Kiv::RewardVideoAd().HasRewardedVideo()) {
    std::weak_ptr<const void> alive = Guard();
    Kiv::RewardVideoAd().Show(
        AdConfig::video_unlock,
        [this, alive](const std::string&) {
          if (alive.expired()) return;
          Kiv::EventTracker().Track("Unlock_video_Suc");
          GetNode().SetActive(false);
          ScratchGame* game = ScratchGame::Instance();
          if (game && game->gameServerData && game->gameServerData->ads)
            game->gameServerData->ads->actual.video = false;
          EventCenter::TriggerEvent(EventConst::CARD_UNLOCKED);
          GameNetworkManager::Instance().StatAd(GameNetworkManager::GAME_CODE_SCRATCH, GameNetworkManager::AD_VIDEO, 1);
        },
        [&runtime](const std::string&) { AdFailedView::Open(runtime, AdConfig::native_card_ad_failed); }, nullptr);
    return;
  }
  AdFailedView::Open(runtime, AdConfig::native_card_ad_failed);
  if (!runtime.Get<Settings>().HasKey(UNLOCK_FAILED_FIRST)) Kiv::EventTracker().Track("Play_card_unlock_first");
  Kiv::EventTracker().Track("Video_fail", "Video_fail_card");
  ScratchGame* game = ScratchGame::Instance();
  const int32_t level = game && game->gameServerData ? game->gameServerData->currentLevel : 0;
  Kiv::EventTracker().Track("Play_card_unlock_fail", "", TrackExtras{{"Card_id", std::to_string(level)}});
}

}  // namespace glorvin
