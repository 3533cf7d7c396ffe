#pragma once
// A start-up adjustment for a canvas scaler on the same node: its reference resolution becomes the
// screen's, and the raw image `image` grows or shrinks with the screen's width against the old
// reference width (both sides by the width ratio, so it keeps its proportions).

#include "scene/Component.h"

namespace glorvin {

class PropertyReader;
class RawImage;

class ScratchersTools final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "ScratchersTools";

  RawImage* image = nullptr;

  static void ReadProperties(ScratchersTools& tools, PropertyReader& reader);

 protected:
  void Start() override;
};

}  // namespace glorvin
