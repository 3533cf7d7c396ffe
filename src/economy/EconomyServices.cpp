#include "economy/EconomyServices.h"

#include "economy/GameStrategyManagers.h"
#include "economy/InsAdManager.h"
#include "economy/RemoteArchiveManager.h"
#include "base/Runtime.h"

namespace glorvin {

void StartEconomy(Runtime& runtime) {
  runtime.Get<RemoteArchiveManager>();
  runtime.Get<GameStrategyManagers>();
  runtime.Get<InsAdManager>();
}

}  // namespace glorvin
