#pragma once
// The view layer with the scratch game's components, and scratch surfaces made in code on the
// root canvas: a surface's rect is given by its centre and size in screen pixels.

#include <gtest/gtest.h>

#include <memory>

#include "base/Clock.h"
#include "games/scratch/ScratchGameModule.h"
#include "games/scratch/Scratchers.h"
#include "scene/Node.h"
#include "scene/RawImage.h"
#include "scene/Scene.h"
#include "ui/UiFixture.h"

namespace glorvin::test {

class ScratchFixture : public ::testing::Test, public UiFixture {
 protected:
  ScratchFixture() { ScratchGameModule::Install(runtime()); }

  Scratchers& Surface(Vec2 centre, Vec2 size, BrushResolutionRatio ratio = BrushResolutionRatio::_8x,
                      Vec2 pivot = {0.5f, 0.5f}) {
    scene().RootCanvas();
    scene().UpdateLayout();
    Node& node = scene().CreateNode("cover", &scene().RootCanvas());
    node.SetPivot(pivot);
    node.SetSizeDelta(size);
    node.SetWorldPosition({centre.x + (pivot.x - 0.5f) * size.x, centre.y + (pivot.y - 0.5f) * size.y, 0});
    RawImage& image = node.AddComponent<RawImage>();
    image.texture = std::make_shared<Image>(4, 4);
    // Added inactive so that its fields are in place before it wakes and resets.
    node.SetActive(false);
    Scratchers& surface = node.AddComponent<Scratchers>();
    surface.ratio = ratio;
    node.SetActive(true);
    return surface;
  }

  static PointerEventData At(Vec2 p) {
    PointerEventData data;
    data.position = p;
    data.pressPosition = p;
    return data;
  }
  static void Begin(Scratchers& s, Vec2 p) {
    PointerEventData d = At(p);
    s.OnBeginDrag(d);
  }
  static void DragTo(Scratchers& s, Vec2 p) {
    PointerEventData d = At(p);
    s.OnDrag(d);
  }

  static int NonZero(const RasterMask& mask) {
    int count = 0;
    for (uint8_t v : mask.Data()) count += v != 0;
    return count;
  }

  Clock& clock() { return rt.runtime().Get<Clock>(); }
};

}  // namespace glorvin::test
