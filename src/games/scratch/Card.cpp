#include "games/scratch/Card.h"

#include "anim/TweenManager.h"
#include "base/Runtime.h"
#include "core/ColorConfig.h"
#include "games/scratch/ScratchTheme.h"
#include "games/scratch/Scratchers.h"
#include "games/scratch/ThemeBag.h"
#include "net/DataScript.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/RawImage.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "ui/ResourcesManager.h"
#include "wire/NumberText.h"

namespace glorvin {

void Card::ReadProperties(Card& card, PropertyReader& reader) {
  reader.ReadComponent<UIImage>("bgImage", card.bgImage);
  reader.ReadComponent<Scratchers>("scratcher", card.scratcher);
  reader.ReadComponent<UIImage>("iconImage", card.iconImage);
  reader.Read("coinSprite", card.coinSprite);
  reader.Read("moneySprite", card.moneySprite);
  reader.ReadComponent<Text>("amountText", card.amountText);
  reader.ReadNode("cover", card.cover);
  reader.ReadNode("layoutRectTransform", card.layoutRectTransform);
  reader.ReadComponent<UIImage>("faceImage", card.faceImage);
}

void Card::ShowCover(const std::optional<GameServerLuckyScratch>& record) {
  if (cover) cover->SetActive(true);
  if (scratcher) {
    scratcher->GetNode().SetActive(true);
    scratcher->Reset();
  }
  if (!record) return;
  Runtime& runtime = GetRuntime();
  const int n = runtime.Get<DataScript>().RandomNum;
  if (bgImage && n >= 1 && n <= static_cast<int>(ColorConfig::cardColors.size())) {
    bgImage->color = ColorConfig::cardColors[n - 1];
  }
  const bool money = record->GetBigAwardType() == AssetType::Money;
  if (iconImage) iconImage->SetSprite(money ? moneySprite : coinSprite);
  if (amountText) amountText->text = money ? GeneralText(record->award.amount) : GroupedText(record->award.amount);
  if (layoutRectTransform) GetScene().UpdateLayout();
}

void Card::RefreshCover() { WearTheme(GetRuntime().Get<ThemeBag>().Draw()); }

void Card::WearTheme(int n) {
  ResourcesManager& resources = GetRuntime().Get<ResourcesManager>();
  if (scratcher) {
    ImagePtr texture = resources.LoadTexture(ScratchTheme::Cover(n));
    scratcher->foregroundMap = texture;
    // A surface already drawing shows the new cover at once.
    if (scratcher->scratchersMat) {
      scratcher->scratchersMat->brushTex = texture;
      if (scratcher->paintCanvas) scratcher->paintCanvas->texture = texture;
    }
  }
  if (faceImage) faceImage->SetSprite(ScratchTheme::Face(n));
}

void Card::Tween(Vec3 position, Vec3 scale) {
  Node* node = &GetNode();
  TweenManager& tweens = GetRuntime().Get<TweenManager>();
  tweens
      .To<float>([node] { return node->LocalPosition().y; },
                 [node](float y) {
                   Vec3 p = node->LocalPosition();
                   p.y = y;
                   node->SetLocalPosition(p);
                 },
                 position.y, TWEEN_MOVE)
      .SetDelay(TWEEN_DELAY)
      .SetEase(Ease::InOutExpo)
      .SetTarget(node->Id())
      .SetGuard(Guard());
  tweens
      .To<Vec2>(
          [node] {
            return Vec2{node->LocalScale().x, node->LocalScale().y};
          },
          [node](Vec2 s) {
            node->SetLocalScale({s.x, s.y, node->LocalScale().z});
          },
          Vec2{scale.x, scale.y}, TWEEN_SCALE)
      .SetDelay(TWEEN_DELAY)
      .SetEase(Ease::InOutExpo)
      .SetTarget(node->Id())
      .SetGuard(Guard());
}

}  // namespace glorvin
