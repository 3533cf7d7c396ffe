#include "games/lotto/LettoPrizeView.h"

#include <memory>
#include <utility>

#include "async/Routine.h"
#include "async/Scheduler.h"
#include "async/Wait.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/RewardFlights.h"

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

void LettoPrizeView::Fly(const LettoPrize& prize, Vec3 from) { RewardFlights::Fly(prize.kind, from); }

}  // namespace glorvin
