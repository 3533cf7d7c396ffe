#include "fx/SnakeTweenObj.h"

#include <cmath>

#include "base/Clock.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"

namespace glorvin {

void SnakeTweenObj::ReadProperties(SnakeTweenObj& snake, PropertyReader& reader) {
  reader.Read("issnake", snake.issnake);
  reader.Read("isforward", snake.isforward);
  reader.Read("Snakefloat", snake.Snakefloat);
}

float SnakeTweenObj::QuaternionZ(float degrees) {
  return static_cast<float>(std::sin(static_cast<double>(degrees) * 3.14159265358979323846 / 360.0));
}

void SnakeTweenObj::StartSnake() {
  GetNode().SetLocalRotation(0);
  issnake = true;
  steps_ = FrameSteps(STRIDE);
}

void SnakeTweenObj::StopSnake() {
  GetNode().SetLocalRotation(0);
  issnake = false;
}

void SnakeTweenObj::Update() {
  if (!issnake) return;
  for (int n = steps_.Take(GetRuntime().Get<Clock>().DeltaTime()); n > 0 && issnake; --n) Step();
}

void SnakeTweenObj::Step() {
  Node& node = GetNode();
  float angle = std::fmod(node.LocalRotation(), 360.0f);
  if (angle > 180) angle -= 360;
  if (angle <= -180) angle += 360;
  const float z = QuaternionZ(angle);
  if (z < -TURN_AT) isforward = false;
  float turn;
  if (z > TURN_AT) {
    isforward = true;
    turn = -Snakefloat;
  } else {
    turn = isforward ? -Snakefloat : Snakefloat;
  }
  node.SetLocalRotation(angle + turn);
}

}  // namespace glorvin
