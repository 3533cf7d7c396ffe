#include "games/scratch/ScratchGameModule.h"

#include "games/scratch/Card.h"
#include "games/scratch/CardItem.h"
#include "games/scratch/CardLayout.h"
#include "games/scratch/GetNewCard.h"
#include "games/scratch/ScratchGame.h"
#include "games/scratch/Scratchers.h"
#include "games/scratch/ScratchersTools.h"
#include "games/scratch/VideoUnlockUI.h"
#include "platform/Runtime.h"
#include "platform/scene/ComponentRegistry.h"

namespace glorvin {

void ScratchGameModule::RegisterComponents(ComponentRegistry& registry) {
  registry.Register<ScratchGame>(ScratchGame::TYPE_NAME, &ScratchGame::ReadProperties);
  registry.Register<Card>(Card::TYPE_NAME, &Card::ReadProperties);
  registry.Register<CardLayout>(CardLayout::TYPE_NAME, &CardLayout::ReadProperties);
  registry.Register<CardItem>(CardItem::TYPE_NAME, &CardItem::ReadProperties);
  registry.Register<Scratchers>(Scratchers::TYPE_NAME, &Scratchers::ReadProperties);
  registry.Register<ScratchersTools>(ScratchersTools::TYPE_NAME, &ScratchersTools::ReadProperties);
  registry.Register<GetNewCard>(GetNewCard::TYPE_NAME, &GetNewCard::ReadProperties);
  registry.Register<VideoUnlockUI>(VideoUnlockUI::TYPE_NAME, &VideoUnlockUI::ReadProperties);
}

void ScratchGameModule::Install(Runtime& runtime) { RegisterComponents(runtime.Get<ComponentRegistry>()); }

}  // namespace glorvin
