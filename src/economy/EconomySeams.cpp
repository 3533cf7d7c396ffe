#include "economy/EconomySeams.h"

#include "economy/GameManager.h"
#include "base/Runtime.h"

namespace glorvin {

EconomySeams& EconomySeams::Instance() { return Runtime::Current().Get<EconomySeams>(); }

void EconomySeams::ShowLoading() const {
  if (showLoading) showLoading();
}

void EconomySeams::HideLoading() const {
  if (hideLoading) hideLoading();
}

void EconomySeams::OpenSlot() const {
  if (openSlot) return openSlot();
  runtime_.Get<GameManager>().EnterByName(GameManager::SLOT_GAME);
}

void EconomySeams::OpenWheel() const {
  if (openWheel) return openWheel();
  runtime_.Get<GameManager>().EnterByName(GameManager::TURNTABLE_GAME);
}

void EconomySeams::EnterScratch() const { runtime_.Get<GameManager>().EnterByName(GameManager::SCRATCH_GAME); }

}  // namespace glorvin
