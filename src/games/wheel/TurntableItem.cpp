/*
 * Fills a segment's component pointers from its template; TurntableGame checks each one for null
 * before using it.
 */
#include "games/wheel/TurntableItem.h"

#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "scene/UIImage.h"

namespace glorvin {

void TurntableItem::ReadProperties(TurntableItem& item, PropertyReader& reader) {
  reader.ReadComponent<Text>("amountText", item.amountText);
  reader.ReadComponent<UIImage>("rewardImage", item.rewardImage);
  reader.ReadComponent<UIImage>("hit", item.hit);
}

}  // namespace glorvin
