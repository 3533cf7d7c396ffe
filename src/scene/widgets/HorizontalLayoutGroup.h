/*
 * Arranges children in a row by choosing the shared base's non-vertical mode.
 */
#pragma once

#include "scene/widgets/HorizontalOrVerticalLayoutGroup.h"

namespace glorvin {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace glorvin
