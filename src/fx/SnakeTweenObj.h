#pragma once
// The idle wiggle of something that can be opened: it turns `Snakefloat` degrees every step one
// way until it leans past about 35 degrees (the z of its rotation quaternion beyond 0.3), then
// back the other way. A step is a frame at 30 frames per second, taken two at a time (FrameSteps):
// the wiggle shows 15 poses a second, those of 30 a second at the same times, at any frame rate.

#include "fx/FrameSteps.h"
#include "scene/Component.h"

namespace glorvin {

class PropertyReader;

class SnakeTweenObj final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "SnakeTweenObj";
  static constexpr float TURN_AT = 0.3f;

  bool issnake = false;
  bool isforward = true;
  float Snakefloat = 2;

  void StartSnake();
  void StopSnake();

  // The z component of the rotation quaternion of a turn of `degrees` about z.
  static float QuaternionZ(float degrees);

  static void ReadProperties(SnakeTweenObj& snake, PropertyReader& reader);

 protected:
  void Update() override;

 private:
  void Step();

  static constexpr int STRIDE = 2;
  FrameSteps steps_{STRIDE};
};

}  // namespace glorvin
