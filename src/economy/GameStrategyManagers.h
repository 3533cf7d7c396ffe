#pragma once
// The per-game progress managers built from the strategies the gateway holds, built again after
// every document the gateway (ConfigNetworkManager) applies; a game without a strategy has no
// manager. Callers keep a manager by shared pointer: one taken before a rebuild stays usable
// (with the old day's state) and the new one is read here again.

#include <memory>

#include "base/Signal.h"

namespace glorvin {

class BoxManager;
class Runtime;
class ScratchManager;
class SlotManager;
class TurntableManager;

class GameStrategyManagers {
 public:
  // Hooks itself into the gateway and builds from whatever strategies it already holds.
  explicit GameStrategyManagers(Runtime& runtime);
  ~GameStrategyManagers();
  GameStrategyManagers(const GameStrategyManagers&) = delete;
  GameStrategyManagers& operator=(const GameStrategyManagers&) = delete;
  static GameStrategyManagers& Instance();

  std::shared_ptr<ScratchManager> scratchManager;
  std::shared_ptr<SlotManager> slotManager;
  std::shared_ptr<TurntableManager> turntableManager;
  std::shared_ptr<BoxManager> boxManager;

  void Rebuild();

 private:
  Runtime& runtime_;
  Connection applied_;
};

}  // namespace glorvin
