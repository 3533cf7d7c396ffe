#pragma once
// Where the renderer gets the frame it draws, a runtime service: the layer that owns the picture
// (the scene) sets `describe`, and every renderer backend asks it once per frame. A frame without
// a source is empty.

#include <functional>

#include "render/RenderList.h"

namespace glorvin {

class FrameSource {
 public:
  std::function<void(RenderList& out)> describe;

  // Refills `out` with the current frame.
  void Describe(RenderList& out) {
    out.Clear();
    if (describe) describe(out);
  }
};

}  // namespace glorvin
