/*
 * Sends reward icons to the counter nodes held by MainUI, using PathMoveManager for the motion and
 * EventCenter for the balance event. Start and TellCounter are the two halves that Fly joins.
 * Kinds pass through FlightKind before they are matched, so both cash kinds share one counter and
 * one event.
 */
#include "ui/main/RewardFlights.h"

#include <utility>

#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "fx/PathMoveManager.h"
#include "scene/Node.h"
#include "ui/main/MainUI.h"

namespace glorvin {

namespace {

// Cash numbered 1 goes where cash numbered 8 goes.
AssetType FlightKind(AssetType kind) { return kind == AssetType::Cash ? AssetType::Money : kind; }

}  // namespace

Node* RewardFlights::CounterOf(AssetType kind) {
  MainUI* main = MainUI::ins();
  if (!main) return nullptr;
  switch (FlightKind(kind)) {
    case AssetType::Coin: return main->Gold;
    case AssetType::LuckSlot: return main->SlotPos;
    case AssetType::Money: return main->MeiYuan;
    default: return nullptr;
  }
}

// Kinds without a counter are already turned away by the null test, as CounterOf gives nullptr for
// them. For coins the target is the counter's world position at the moment of launch.
bool RewardFlights::Start(AssetType kind, Vec3 from, std::function<void()> landed) {
  PathMoveManager* flights = PathMoveManager::Instance();
  Node* counter = CounterOf(kind);
  if (!flights || !counter) return false;
  switch (FlightKind(kind)) {
    case AssetType::Money: flights->PlayMoney(1, *counter, std::move(landed)); return true;
    case AssetType::LuckSlot: flights->PlayCoupon(1, *counter, std::move(landed)); return true;
    case AssetType::Coin: flights->Play(COIN_PIECES, from, counter->WorldPosition(), std::move(landed)); return true;
    default: return false;
  }
}

bool RewardFlights::Shower(AssetType counter, Vec3 from) {
  PathMoveManager* flights = PathMoveManager::Instance();
  Node* target = CounterOf(counter);
  if (!flights || !target) return false;
  flights->Play(COIN_PIECES, from, target->WorldPosition(), nullptr);
  return true;
}

void RewardFlights::TellCounter(AssetType kind) {
  // A zero from ForBalance means the kind has no event, and nothing is raised.
  if (const int32_t event = EventConst::ForBalance(FlightKind(kind))) EventCenter::TriggerEvent(event);
}

// Leaving a case by break reaches the immediate TellCounter at the end; returning skips it. Money
// therefore tells its counter either from the landing callback or here, not both, while coins are
// told here whether or not Start succeeded.
void RewardFlights::Fly(AssetType kind, Vec3 from) {
  switch (FlightKind(kind)) {
    case AssetType::Money:
      if (Start(kind, from, [kind] { TellCounter(kind); })) return;
      break;
    case AssetType::LuckSlot:
      if (Start(kind, from)) return;
      break;
    case AssetType::Coin: Start(kind, from); break;
    default: return;
  }
  TellCounter(kind);
}

}  // namespace glorvin
