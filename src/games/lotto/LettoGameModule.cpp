/*
 * Registers the lotto's components, each under its own TYPE_NAME, with the registry that the
 * runtime hands to Install.
 */
#include "games/lotto/LettoGameModule.h"

#include "base/Runtime.h"
#include "games/lotto/LettoAboutPanel.h"
#include "games/lotto/LettoDrawingPanel.h"
#include "games/lotto/LettoGame.h"
#include "games/lotto/LettoHistoryItem.h"
#include "games/lotto/LettoHistoryPanel.h"
#include "games/lotto/LettoHowPanel.h"
#include "games/lotto/LettoPickNumber.h"
#include "games/lotto/LettoPickNumberPanel.h"
#include "games/lotto/LettoSetController.h"
#include "games/lotto/LettoUnPickNumber.h"
#include "scene/templates/ComponentRegistry.h"

namespace glorvin {

// LettoGame is registered without a property reader because it looks up its panels and nodes in
// BindFields. The other components pass their ReadProperties, which copies the template's values
// and references into their fields. A component added to the lotto needs its own line here, with
// its reader if it has fields set in the template.
void LettoGameModule::RegisterComponents(ComponentRegistry& registry) {
  registry.Register<LettoGame>(LettoGame::TYPE_NAME);
  registry.Register<LettoPickNumberPanel>(LettoPickNumberPanel::TYPE_NAME, &LettoPickNumberPanel::ReadProperties);
  registry.Register<LettoDrawingPanel>(LettoDrawingPanel::TYPE_NAME, &LettoDrawingPanel::ReadProperties);
  registry.Register<LettoSetController>(LettoSetController::TYPE_NAME, &LettoSetController::ReadProperties);
  registry.Register<LettoPickNumber>(LettoPickNumber::TYPE_NAME, &LettoPickNumber::ReadProperties);
  registry.Register<LettoUnPickNumber>(LettoUnPickNumber::TYPE_NAME, &LettoUnPickNumber::ReadProperties);
  registry.Register<LettoHistoryPanel>(LettoHistoryPanel::TYPE_NAME, &LettoHistoryPanel::ReadProperties);
  registry.Register<LettoHistoryItem>(LettoHistoryItem::TYPE_NAME, &LettoHistoryItem::ReadProperties);
  registry.Register<LettoHowPanel>(LettoHowPanel::TYPE_NAME, &LettoHowPanel::ReadProperties);
  registry.Register<LettoAboutPanel>(LettoAboutPanel::TYPE_NAME, &LettoAboutPanel::ReadProperties);
}

// Only fetches the registry; the list itself stays in RegisterComponents, which needs no Runtime
// and can be called with any registry.
void LettoGameModule::Install(Runtime& runtime) { RegisterComponents(runtime.Get<ComponentRegistry>()); }

}  // namespace glorvin
