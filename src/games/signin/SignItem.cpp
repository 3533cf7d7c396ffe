#include "games/signin/SignItem.h"

#include <string>

#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "wire/NumberText.h"

namespace glorvin {

namespace {

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

void SignItem::ReadProperties(SignItem& item, PropertyReader& reader) {
  reader.ReadNode("selectedObj", item.selectedObj);
  reader.ReadComponent<Text>("amountText", item.amountText);
  reader.ReadNode("coverObj", item.coverObj);
  reader.ReadNode("doneObj", item.doneObj);
  reader.ReadNode("coinObj", item.coinObj);
  reader.ReadNode("moneyObj", item.moneyObj);
  reader.ReadNode("tokenObj", item.tokenObj);
  reader.ReadComponent<Text>("dayText", item.dayText);
}

void SignItem::setData(int32_t index, const GameServerAward& config, int32_t current, bool claimed) {
  const AssetType kind = GetRuntime().Get<AppConfig>().AwardKind(config);
  SetShown(coinObj, kind == AssetType::Coin);
  SetShown(moneyObj, kind == AssetType::Money);
  SetShown(tokenObj, kind == AssetType::LuckSlot);
  if (dayText) dayText->text = "Day" + std::to_string(index + 1);
  if (amountText) amountText->text = "+" + GeneralText(config.amount);
  SetShown(doneObj, claimed);
  SetShown(coverObj, claimed);
  SetShown(selectedObj, false);
  if (index == current) {
    SetShown(selectedObj, !claimed);
  } else if (index > current) {
    SetShown(doneObj, false);
    SetShown(coverObj, false);
  }
}

}  // namespace glorvin
