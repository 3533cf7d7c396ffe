#pragma once
// Sizes its node to what the node's content asks for (its layout group, text or image), per axis.

#include "scene/LayoutController.h"

namespace glorvin {

class ContentSizeFitter final : public LayoutController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void LayoutSelf(int axis) override;
};

}  // namespace glorvin
