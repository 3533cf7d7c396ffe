/*
 * Turns the shared layout base into its vertical form by constructing it with true.
 */
#pragma once

#include "scene/widgets/HorizontalOrVerticalLayoutGroup.h"

namespace glorvin {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace glorvin
