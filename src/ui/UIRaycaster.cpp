#include "ui/UIRaycaster.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Node.h"

namespace glorvin {

int UIRaycaster::SortOrderPriority() const {
  const Canvas* canvas = GetNode().GetComponent<Canvas>();
  return canvas ? canvas->EffectiveSortingOrder() : 0;
}

}  // namespace glorvin
