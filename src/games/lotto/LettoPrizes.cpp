#include "games/lotto/LettoPrizes.h"

#include "wire/AccountRecords.h"

namespace glorvin {

std::vector<LettoPrize> LettoPrizes::Of(const std::vector<AssetsData>& rewards) {
  std::vector<LettoPrize> prizes;
  for (AssetType kind : {AssetType::Coin, AssetType::LuckSlot, AssetType::Money}) {
    LettoPrize prize{kind, 0};
    bool any = false;
    for (const AssetsData& reward : rewards) {
      if (AssetTypeOf(reward.awardType) != kind) continue;
      prize.amount += reward.amount;
      any = true;
    }
    if (any) prizes.push_back(prize);
  }
  return prizes;
}

}  // namespace glorvin
