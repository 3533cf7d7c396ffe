#pragma once
// The base of the per-game progress managers (ScratchManager, SlotManager, TurntableManager,
// BoxManager); T is the derived manager. Everything shared lives in GameStrategyBase.

#include "economy/GameStrategyBase.h"

namespace glorvin {

template <class T>
class BaseGameStrategyManager : public GameStrategyBase {
 public:
  using GameStrategyBase::GameStrategyBase;
};

}  // namespace glorvin
