#pragma once

#include "platform/scene/HorizontalOrVerticalLayoutGroup.h"

namespace glorvin {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace glorvin
