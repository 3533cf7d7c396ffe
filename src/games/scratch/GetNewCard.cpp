#include "games/scratch/GetNewCard.h"

#include "base/Runtime.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "economy/AdConfig.h"
#include "economy/InstanceRegistry.h"
#include "games/scratch/ScratchGame.h"
#include "net/DataScript.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "sdk/Kiv.h"
#include "ui/ButtonClickHelper.h"
#include "ui/UIView.h"
#include "ui/dialogs/AdFailedView.h"

namespace glorvin {

GetNewCard* GetNewCard::ins() { return Runtime::Current().Get<InstanceRegistry>().Get<GetNewCard>(); }

void GetNewCard::ReadProperties(GetNewCard& panel, PropertyReader& reader) {
  reader.ReadComponent<Text>("CurrentTime", panel.CurrentTime);
  reader.ReadNode("GetCardBtn", panel.GetCardBtn);
  reader.ReadComponent<Text>("showtxt", panel.showtxt);
  reader.Read("currentcardNum", panel.currentcardNum);
}

void GetNewCard::Awake() {
  GetRuntime().Get<InstanceRegistry>().Set<GetNewCard>(this, Guard());
  GetNode().SetActive(false);
}

void GetNewCard::Start() {
  ButtonClickHelper::AddClickEvent(
      GetCardBtn, [this](Node&) { OnClickGetCardBtn(); }, Guard());
}

void GetNewCard::Show() {
  GetNode().SetActive(true);
  ScratchGame* game = ScratchGame::Instance();
  const int32_t seconds = game && game->gameServerData ? game->gameServerData->countdown : 0;
  // At most one countdown at a time.
  countdownTimer.Reset();
  countdownTimer = Timer::Create(
      1, seconds, [this] { StartDownTime(); }, [this] { EndDownTime(); }, false);
  if (CurrentTime) CurrentTime->text = ZERO_TIME;
  countdownTimer->Start();
}

void GetNewCard::StartDownTime() {
  if (!CurrentTime || !countdownTimer) return;
  CurrentTime->text = DataScript::GetCountDownTimeCard(std::to_string(countdownTimer->RepeatCount()));
}

void GetNewCard::EndDownTime() {
  countdownTimer.Reset();
  GetNode().SetActive(false);
  if (ScratchGame* game = ScratchGame::Instance()) game->FetchGameInfo();
  UIView::SetButtonEnable(GetCardBtn, true, true);
}

void GetNewCard::StopDownTime() { countdownTimer.Reset(); }

void GetNewCard::OnClickGetCardBtn() {
  if (currentcardNum > 0) {
    if (!Kiv::RewardVideoAd().HasRewardedVideo()) {
      AdFailedView::Open(GetRuntime(), AdConfig::native_card_ad_failed);
    } else {
      std::weak_ptr<const void> alive = Guard();
      Kiv::RewardVideoAd().Show(
          AdConfig::video_extracard,
          [this, alive](const std::string&) {
            if (alive.expired()) return;
            GetNode().SetActive(false);
            EventCenter::TriggerEvent(EventConst::CARD_UNLOCKED);
            countdownTimer.Reset();
            Kiv::EventTracker().Track("extracard_video_Suc");
          },
          [](const std::string&) { Kiv::ShowToast(ADS_LOADING); }, nullptr);
    }
  }
  Kiv::EventTracker().Track("extracard_video");
}

}  // namespace glorvin
