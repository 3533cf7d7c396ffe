#include "games/scratch/CardItem.h"

#include "fx/BounceTween.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "scene/UIImage.h"

namespace glorvin {

void CardItem::ReadProperties(CardItem& item, PropertyReader& reader) {
  reader.ReadComponent<UIImage>("randomImage", item.randomImage);
  reader.ReadComponent<UIImage>("rewardImage", item.rewardImage);
  reader.ReadComponent<Text>("rewardText", item.rewardText);
  reader.ReadComponent<UIImage>("bgImage", item.bgImage);
}

void CardItem::SetBackgroundOverride(bool lit) {
  if (bgImage) bgImage->GetNode().SetActive(lit);
}

bool CardItem::HasBackgroundOverride() const { return bgImage && bgImage->GetNode().ActiveSelf(); }

void CardItem::PlayBounce() {
  if (!randomImage) return;
  if (!bounceTween) {
    bounceTween = &randomImage->GetNode().AddComponent<BounceTween>();
    bounceTween->scale = BOUNCE_SCALE;
    bounceTween->jumpY = BOUNCE_JUMP_Y;
  }
  bounceTween->Play();
}

void CardItem::StopBounce() {
  if (bounceTween) bounceTween->Stop();
}

bool CardItem::IsBouncing() const { return bounceTween && bounceTween->IsPlaying(); }

}  // namespace glorvin
