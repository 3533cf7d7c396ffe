/*
 * Fills one history row from a LettoNumber: the period goes to the date text as it stands, the
 * numbers to the set controller, and whichever of the two is null is skipped.
 */
#include "games/lotto/LettoHistoryItem.h"

#include "games/lotto/LettoSetController.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "wire/LettoRecords.h"

namespace glorvin {

void LettoHistoryItem::ReadProperties(LettoHistoryItem& item, PropertyReader& reader) {
  reader.ReadComponent<Text>("dateText", item.dateText);
  reader.ReadComponent<LettoSetController>("setController", item.setController);
}

void LettoHistoryItem::SetNumber(const LettoNumber& lettoNumber) {
  if (dateText) dateText->text = lettoNumber.period;
  if (setController) setController->SetNumber(lettoNumber, false);
}

}  // namespace glorvin
