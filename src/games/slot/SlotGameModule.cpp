/*
 * Ties the component type names used in templates to their classes. The reel and its cell also
 * register a reader for their template properties, while the game view is registered by name
 * alone.
 */
#include "games/slot/SlotGameModule.h"

#include "base/Runtime.h"
#include "games/slot/SlotGame.h"
#include "games/slot/SlotMachine.h"
#include "games/slot/SlotMachineItem.h"
#include "scene/templates/ComponentRegistry.h"

namespace glorvin {

void SlotGameModule::RegisterComponents(ComponentRegistry& registry) {
  registry.Register<SlotGame>(SlotGame::TYPE_NAME);
  registry.Register<SlotMachine>(SlotMachine::TYPE_NAME, &SlotMachine::ReadProperties);
  registry.Register<SlotMachineItem>(SlotMachineItem::TYPE_NAME, &SlotMachineItem::ReadProperties);
}

void SlotGameModule::Install(Runtime& runtime) { RegisterComponents(runtime.Get<ComponentRegistry>()); }

}  // namespace glorvin
