#include "games/box/TreasureBoxModule.h"

#include <memory>

#include "base/Runtime.h"
#include "economy/TreasurePopups.h"
#include "games/box/BoxOpening.h"
#include "games/box/TreasureClosedUI.h"
#include "games/box/TreasureOpenUI.h"
#include "scene/templates/ComponentRegistry.h"

namespace glorvin {

namespace {

class BoxPopups final : public TreasurePopups {
 public:
  void OpenVideoPopup() override {
    if (TreasureClosedUI* popup = TreasureClosedUI::Instance()) popup->Show();
  }
  void OpenOpenedPopup() override {
    if (TreasureOpenUI* popup = TreasureOpenUI::Instance()) popup->Show();
  }
};

}  // namespace

void TreasureBoxModule::RegisterComponents(ComponentRegistry& registry) {
  registry.Register<TreasureClosedUI>(TreasureClosedUI::TYPE_NAME);
  registry.Register<TreasureOpenUI>(TreasureOpenUI::TYPE_NAME);
  registry.Register<BoxOpening>(BoxOpening::TYPE_NAME, &BoxOpening::ReadProperties);
}

void TreasureBoxModule::Install(Runtime& runtime) {
  RegisterComponents(runtime.Get<ComponentRegistry>());
  if (!runtime.Has<TreasurePopups>()) runtime.Install<TreasurePopups>(std::make_unique<BoxPopups>());
}

}  // namespace glorvin
