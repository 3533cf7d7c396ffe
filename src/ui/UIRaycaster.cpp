#include "ui/UIRaycaster.h"

#include "scene/Canvas.h"
#include "scene/Node.h"

namespace glorvin {

int UIRaycaster::SortOrderPriority() const {
  const Canvas* canvas = GetNode().GetComponent<Canvas>();
  return canvas ? canvas->EffectiveSortingOrder() : 0;
}

}  // namespace glorvin
