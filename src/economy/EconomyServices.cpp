#include "economy/EconomyServices.h"

#include <memory>
#include <string>

#include "base/Runtime.h"
#include "economy/GameStrategyManagers.h"
#include "economy/InsAdManager.h"
#include "economy/RemoteArchiveManager.h"
#include "net/ArchiveSource.h"

namespace glorvin {

namespace {

class MirrorArchiveSource final : public ArchiveSource {
 public:
  explicit MirrorArchiveSource(Runtime& runtime) : runtime_(runtime) {}
  std::string ArchiveText() override { return runtime_.Get<RemoteArchiveManager>().GetArchiveStr(); }

 private:
  Runtime& runtime_;
};

}  // namespace

void StartEconomy(Runtime& runtime) {
  runtime.Get<RemoteArchiveManager>();
  if (!runtime.Has<ArchiveSource>()) runtime.Install<ArchiveSource>(std::make_unique<MirrorArchiveSource>(runtime));
  runtime.Get<GameStrategyManagers>();
  runtime.Get<InsAdManager>();
}

}  // namespace glorvin
