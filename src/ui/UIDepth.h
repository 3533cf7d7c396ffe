#pragma once
// Puts its node in a drawing layer by number, before its first frame: a UI node gets a canvas
// with its own sorting order; anything else sets the sorting order of the sprite renderers in
// its subtree.

#include "scene/Component.h"

namespace glorvin {

class UIDepth final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "UIDepth";

  int order = 0;
  bool isUI = true;

 protected:
  void Start() override;
};

}  // namespace glorvin
