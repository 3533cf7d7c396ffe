#include "games/scratch/CardLayout.h"

#include <algorithm>

#include "base/Random.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "games/scratch/CardItem.h"
#include "games/scratch/ScratchTheme.h"
#include "net/DataScript.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "wire/NumberText.h"

namespace glorvin {

void CardLayout::ReadProperties(CardLayout& layout, PropertyReader& reader) {
  reader.Read("coinSprite", layout.coinSprite);
  reader.Read("couponSprite", layout.couponSprite);
  reader.Read("moneySprite", layout.moneySprite);
}

void CardLayout::Awake() {
  // The cells are the CardItems below the layout, in the template's order: the grid order.
  if (cardList.empty()) cardList = GetNode().GetComponentsInChildren<CardItem>(true);
}

void CardLayout::BeginLayout(const std::optional<GameServerLuckyScratch>& cardInfo) {
  if (!cardInfo) return;
  Runtime& runtime = GetRuntime();
  Random& random = runtime.Get<Random>();
  scratcherCard = cardInfo;
  grayMat = true;
  hitObj = nullptr;
  const int n = runtime.Get<DataScript>().RandomNum;

  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(cardList.size()); ++i) {
    CardItem* item = cardList[i];
    free.push_back(i);
    if (!item) continue;
    if (item->randomImage) {
      item->randomImage->SetSprite(ScratchTheme::Symbol(n, random.Range(1, ScratchTheme::OTHER_SYMBOLS + 1)));
      item->randomImage->material = ImageMaterial::Grey;
      item->randomImage->GetNode().SetActive(true);
    }
    item->SetBackgroundOverride(false);
    if (item->rewardImage) item->rewardImage->GetNode().SetActive(false);
    item->StopBounce();
  }

  const bool hit = cardInfo->award.hit;
  const int lucky = hit ? LUCKY_ON_HIT : random.Range(1, 3);
  std::vector<int> chosen;
  while (static_cast<int>(chosen.size()) < lucky &&
         static_cast<int>(chosen.size()) < static_cast<int>(cardList.size())) {
    const int c = random.Range(1, static_cast<int>(cardList.size()) + 1);
    if (std::find(chosen.begin(), chosen.end(), c) != chosen.end()) continue;
    chosen.push_back(c);
    std::erase(free, c - 1);
  }
  for (int c : chosen) {
    CardItem* item = cardList[c - 1];
    if (!item) continue;
    if (item->randomImage) {
      item->randomImage->SetSprite(ScratchTheme::Symbol(n, ScratchTheme::LUCKY_SYMBOL));
      item->randomImage->material = ImageMaterial::None;
    }
    item->SetBackgroundOverride(true);
    item->PlayBounce();
  }

  if (free.empty()) return;
  const int cell = free[random.Range(0, static_cast<int>(free.size()))];
  if (hit) return;
  CardItem* item = cardList[cell];
  if (!item) return;
  const GameServerAward& small = cardInfo->awardExt;
  UIImage* icon = item->rewardImage;
  Text* text = item->rewardText;
  switch (cardInfo->GetSmallAwardType()) {
    case AssetType::Money:
      if (icon) icon->SetSprite(moneySprite);
      if (text) {
        text->color = AppConfig::Instance().moneyColor;
        text->text = GeneralText(small.amount);
      }
      break;
    case AssetType::LuckSlot:
      if (icon) icon->SetSprite(couponSprite);
      if (text) {
        text->color = COIN_COLOR;
        text->text = GroupedText(small.amount);
      }
      break;
    case AssetType::Coin:
      if (icon) icon->SetSprite(ScratchTheme::JINBI);
      if (text) {
        text->color = COIN_COLOR;
        text->text = GroupedText(small.amount);
      }
      break;
    default:
      if (icon) icon->SetSprite(ScratchTheme::COUPON);
      break;
  }
  hitObj = item;
  if (icon) icon->GetNode().SetActive(true);
  if (item->randomImage) item->randomImage->GetNode().SetActive(false);
}

Vec3 CardLayout::GetHitPos() const { return hitObj ? hitObj->GetNode().WorldPosition() : GetNode().WorldPosition(); }

std::vector<int> CardLayout::LuckyCells() const {
  std::vector<int> lucky;
  for (int i = 0; i < static_cast<int>(cardList.size()); ++i) {
    const CardItem* item = cardList[i];
    if (item && item->randomImage && item->randomImage->GetNode().ActiveSelf() &&
        item->randomImage->material == ImageMaterial::None) {
      lucky.push_back(i);
    }
  }
  return lucky;
}

}  // namespace glorvin
