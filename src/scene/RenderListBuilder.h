#pragma once
// Describes the scene as a render list for the screen's current window: lays the tree out, walks
// it in drawing order (DrawOrder) and turns each image, raw image, text and sprite into commands.
// The scene hands every renderer its frame through this (FrameSource).

#include <vector>

#include "render/RenderList.h"
#include "scene/DrawOrder.h"

namespace glorvin {

class Scene;

class RenderListBuilder {
 public:
  void Build(Scene& scene, RenderList& list);

 private:
  std::vector<DrawOrderItem> order_;
};

}  // namespace glorvin
