#pragma once
// Press feedback for a button: on pointer down its scale animates to pressScale, on pointer up
// back to normalScale, each over `duration`, starting from wherever the scale is (the animation
// before is dropped). Subscribes to the button's listener when it starts.

#include "anim/Tween.h"
#include "base/Math.h"
#include "base/Signal.h"
#include "scene/Component.h"

namespace glorvin {

class ButtonScale final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "ButtonScale";

  Vec3 pressScale{0.8f, 0.8f, 0.8f};
  Vec3 normalScale{1, 1, 1};
  float duration = 0.2f;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ScaleTo(Vec3 scale);

  Tween tween_;
  Connection down_;
  Connection up_;
};

}  // namespace glorvin
