#pragma once
// Makes an icon bounce: it swells to `scale` while jumping `jumpY` up, and back, over and over
// (yoyo), after a start delay of `interval`. Plays by itself on start when `autoPlay` is set.

#include "anim/Tween.h"
#include "base/Math.h"
#include "scene/Component.h"

namespace glorvin {

class PropertyReader;

class BounceTween final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "BounceTween";
  static constexpr double HALF_BOUNCE = 0.5;

  bool autoPlay = false;
  float scale = 1.2f;
  float jumpY = 30;
  float interval = 0;
  int loop = -1;  // -1: endless

  void Play();
  // Back to the starting look; the sequence is discarded.
  void Stop();
  bool IsPlaying() const { return sequence_.IsActive(); }

  static void ReadProperties(BounceTween& bounce, PropertyReader& reader);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Tween sequence_;
  Vec3 startScale_{1, 1, 1};
  Vec2 startPosition_{};
};

}  // namespace glorvin
