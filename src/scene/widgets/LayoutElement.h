#pragma once
// Overrides what a node asks of the layout group it sits in (-1: not set), or keeps the group's
// hands off it (ignoreLayout).

#include "scene/Component.h"

namespace glorvin {

class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
};

}  // namespace glorvin
