#pragma once
// A spin about the icon's own z axis by `speed` degrees every frame (so it turns faster at a
// higher frame rate): clockwise when `isforward`, else counter-clockwise.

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
};

}  // namespace glorvin
