/*
 * Registers the wheel view and its segment component, each with the function that reads its
 * template properties. This must happen before a template naming either type is instantiated.
 */
#include "games/wheel/TurntableGameModule.h"

#include "base/Runtime.h"
#include "games/wheel/TurntableGame.h"
#include "games/wheel/TurntableItem.h"
#include "scene/templates/ComponentRegistry.h"

namespace glorvin {

void TurntableGameModule::RegisterComponents(ComponentRegistry& registry) {
  registry.Register<TurntableGame>(TurntableGame::TYPE_NAME, &TurntableGame::ReadProperties);
  registry.Register<TurntableItem>(TurntableItem::TYPE_NAME, &TurntableItem::ReadProperties);
}

void TurntableGameModule::Install(Runtime& runtime) { RegisterComponents(runtime.Get<ComponentRegistry>()); }

}  // namespace glorvin
