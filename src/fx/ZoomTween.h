#pragma once
// A pulse that never ends: scale x and y to `zoom` over `time` seconds after 0.1 s, back to 1
// over `time` after 0.1 s, and again.

#include "anim/Tween.h"
#include "scene/Component.h"

namespace glorvin {

class PropertyReader;

class ZoomTween final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "ZoomTween";
  static constexpr double PAUSE = 0.1;

  float zoom = 1.3f;
  float time = 0.5f;

  bool IsPulsing() const { return pulse_.IsActive(); }

  static void ReadProperties(ZoomTween& zoomTween, PropertyReader& reader);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ZoomTo(float target);

  Tween pulse_;
};

}  // namespace glorvin
