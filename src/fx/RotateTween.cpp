#include "fx/RotateTween.h"

#include <cmath>

#include "base/Clock.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"

namespace glorvin {

void RotateTween::ReadProperties(RotateTween& rotate, PropertyReader& reader) {
  reader.Read("isforward", rotate.isforward);
  reader.Read("speed", rotate.speed);
}

void RotateTween::StartRotate() {
  GetNode().SetLocalRotation(0);
  isrotate = true;
  steps_ = FrameSteps();
}

void RotateTween::StopRotate() {
  GetNode().SetLocalRotation(0);
  isrotate = false;
}

void RotateTween::Update() {
  if (!isrotate) return;
  Node& node = GetNode();
  for (int n = steps_.Take(GetRuntime().Get<Clock>().DeltaTime()); n > 0; --n) {
    node.SetLocalRotation(std::fmod(node.LocalRotation() + (isforward ? -speed : speed), 360.0f));
  }
}

}  // namespace glorvin
