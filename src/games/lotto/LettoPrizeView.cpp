#include "games/lotto/LettoPrizeView.h"

#include <memory>
#include <utility>

#include "async/Routine.h"
#include "async/Scheduler.h"
#include "async/Wait.h"
#include "base/Runtime.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "fx/PathMoveManager.h"
#include "scene/Node.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/MainUI.h"

namespace glorvin {

namespace {

void ShowFrom(std::shared_ptr<const std::vector<LettoPrize>> prizes, size_t at, Vec3 from);

Routine ShowLater(std::shared_ptr<const std::vector<LettoPrize>> prizes, size_t at, Vec3 from) {
  co_await WaitSeconds(LettoPrizeView::NEXT_PRIZE_DELAY);
  ShowFrom(std::move(prizes), at, from);
}

void ShowFrom(std::shared_ptr<const std::vector<LettoPrize>> prizes, size_t at, Vec3 from) {
  if (at >= prizes->size()) return;
  WinView* view = WinView::Instance();
  if (!view) {
    // Without the view the prizes still reach their counters.
    for (size_t k = at; k < prizes->size(); ++k) LettoPrizeView::Fly((*prizes)[k], from);
    return;
  }
  const LettoPrize& prize = (*prizes)[at];
  Ref<WinView> shown(view);
  view->Show(
      prize.amount, prize.kind,
      [prizes, at, from, shown] {
        LettoPrizeView::Fly((*prizes)[at], from);
        if (at + 1 >= prizes->size()) return;
        if (WinView* next = shown.Get()) {
          next->GetRuntime().Get<Scheduler>().Start(ShowLater(prizes, at + 1, from), next->Guard()).Detach();
        }
      },
      {}, false);
}

}  // namespace

void LettoPrizeView::Show(std::vector<LettoPrize> prizes, Vec3 from) {
  ShowFrom(std::make_shared<const std::vector<LettoPrize>>(std::move(prizes)), 0, from);
}

void LettoPrizeView::Fly(const LettoPrize& prize, Vec3 from) {
  PathMoveManager* flights = PathMoveManager::Instance();
  MainUI* main = MainUI::ins();
  switch (prize.kind) {
    case AssetType::Money:
      if (flights && main && main->MeiYuan) {
        flights->PlayMoney(1, *main->MeiYuan, [] { EventCenter::TriggerEvent(EventConst::ADD_MONEY); });
      } else {
        EventCenter::TriggerEvent(EventConst::ADD_MONEY);
      }
      break;
    case AssetType::Coin:
      if (flights && main && main->Gold) flights->Play(COIN_PIECES, from, main->Gold->WorldPosition(), nullptr);
      EventCenter::TriggerEvent(EventConst::ADD_COIN);
      break;
    case AssetType::LuckSlot:
      // Each token that lands raises SLOT_NUM_CHANGE itself.
      if (flights && main && main->SlotPos) {
        flights->PlayCoupon(1, *main->SlotPos, nullptr);
      } else {
        EventCenter::TriggerEvent(EventConst::SLOT_NUM_CHANGE);
      }
      break;
    default: break;
  }
}

}  // namespace glorvin
