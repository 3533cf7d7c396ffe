#include "ui/main/RewardFlights.h"

#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "fx/PathMoveManager.h"
#include "scene/Node.h"
#include "ui/main/MainUI.h"

namespace glorvin {

void RewardFlights::Fly(AssetType kind, Vec3 from) {
  PathMoveManager* flights = PathMoveManager::Instance();
  MainUI* main = MainUI::ins();
  switch (kind) {
    case AssetType::Money:
      if (flights && main && main->MeiYuan) {
        flights->PlayMoney(1, *main->MeiYuan, [] { EventCenter::TriggerEvent(EventConst::ADD_MONEY); });
        return;
      }
      break;
    case AssetType::LuckSlot:
      if (flights && main && main->SlotPos) {
        flights->PlayCoupon(1, *main->SlotPos, nullptr);
        return;
      }
      break;
    case AssetType::Coin:
      if (flights && main && main->Gold) flights->Play(COIN_PIECES, from, main->Gold->WorldPosition(), nullptr);
      break;
    default: return;
  }
  if (const int32_t event = EventConst::ForBalance(kind)) EventCenter::TriggerEvent(event);
}

}  // namespace glorvin
