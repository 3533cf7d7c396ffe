#pragma once
// A spin about the icon's own z axis by `speed` degrees every step, a frame at 30 frames per
// second (FrameSteps): clockwise when `isforward`, else counter-clockwise.

#include "fx/FrameSteps.h"
#include "scene/Component.h"

namespace glorvin {

class PropertyReader;

class RotateTween final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "RotateTween";

  bool isrotate = false;
  bool isforward = true;
  float speed = 0.8f;

  void StartRotate();
  void StopRotate();

  static void ReadProperties(RotateTween& rotate, PropertyReader& reader);

 protected:
  void Start() override { StartRotate(); }
  void Update() override;

 private:
  FrameSteps steps_;
};

}  // namespace glorvin
