#include "economy/GameStrategyManagers.h"

#include "base/Runtime.h"
#include "economy/BoxManager.h"
#include "economy/ScratchManager.h"
#include "economy/SlotManager.h"
#include "economy/TurntableManager.h"
#include "net/ConfigNetworkManager.h"
#include "net/StrategyEvents.h"

namespace glorvin {

GameStrategyManagers::GameStrategyManagers(Runtime& runtime) : runtime_(runtime) {
  runtime.Get<ConfigNetworkManager>();
  applied_ = runtime.Get<StrategyEvents>().onApplied.Connect([this] { Rebuild(); });
  Rebuild();
}

GameStrategyManagers::~GameStrategyManagers() = default;

GameStrategyManagers& GameStrategyManagers::Instance() { return Runtime::Current().Get<GameStrategyManagers>(); }

void GameStrategyManagers::Rebuild() {
  const ConfigNetworkManager& gateway = runtime_.Get<ConfigNetworkManager>();
  if (gateway.scratchStrategy) {
    auto scratch = std::make_shared<ScratchManager>(runtime_);
    scratch->strategy = *gateway.scratchStrategy;
    scratch->Init();
    scratchManager = std::move(scratch);
  }
  if (gateway.slotStrategy) slotManager = std::make_shared<SlotManager>(runtime_, *gateway.slotStrategy);
  if (gateway.turntableStrategy) {
    turntableManager = std::make_shared<TurntableManager>(runtime_, *gateway.turntableStrategy);
  }
  if (gateway.boxStrategy) boxManager = std::make_shared<BoxManager>(runtime_, *gateway.boxStrategy);
}

}  // namespace glorvin
