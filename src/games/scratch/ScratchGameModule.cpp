#include "games/scratch/ScratchGameModule.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "base/Runtime.h"
#include "games/scratch/Card.h"
#include "games/scratch/CardItem.h"
#include "games/scratch/CardLayout.h"
#include "games/scratch/GetNewCard.h"
#include "games/scratch/ScratchGame.h"
#include "games/scratch/ScratchTheme.h"
#include "games/scratch/Scratchers.h"
#include "games/scratch/ScratchersTools.h"
#include "games/scratch/ThemeBag.h"
#include "games/scratch/VideoUnlockUI.h"
#include "scene/templates/ComponentRegistry.h"
#include "ui/SpriteWarmUp.h"
#include "ui/main/FirstGameArt.h"

namespace glorvin {

namespace {

class ScratchFirstArt final : public FirstGameArt {
 public:
  explicit ScratchFirstArt(Runtime& runtime) : runtime_(runtime) {}
  std::vector<std::string> Sprites() override { return ScratchGameModule::FirstSprites(runtime_); }

 private:
  Runtime& runtime_;
};

}  // namespace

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

std::vector<std::string> ScratchGameModule::FirstSprites(Runtime& runtime) {
  // The first two cards' art first: their faces are the largest sprites the game shows.
  std::vector<std::string> names;
  for (int32_t theme : runtime.Get<ThemeBag>().Peek(FIRST_CARDS)) {
    for (std::string& name : ScratchTheme::Sprites(theme)) names.push_back(std::move(name));
  }
  for (std::string& name : runtime.Get<SpriteWarmUp>().SpritesOf(TEMPLATE)) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

void ScratchGameModule::Install(Runtime& runtime) {
  RegisterComponents(runtime.Get<ComponentRegistry>());
  if (!runtime.Has<FirstGameArt>()) runtime.Install<FirstGameArt>(std::make_unique<ScratchFirstArt>(runtime));
}

}  // namespace glorvin
