/*
 * Puts a symbol's image on its cell and records its number; without an image component the number
 * is still set, so landing does not depend on drawing.
 */
#include "games/slot/SlotMachineItem.h"

#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/UIImage.h"

namespace glorvin {

void SlotMachineItem::ReadProperties(SlotMachineItem& item, PropertyReader& reader) {
  reader.ReadComponent<UIImage>("image", item.image);
}

void SlotMachineItem::SetSprite(const std::string& sprite, int symbol) {
  UIImage* target = image ? image : GetNode().GetComponent<UIImage>();
  if (target) target->SetSprite(sprite);
  id = symbol;
}

}  // namespace glorvin
