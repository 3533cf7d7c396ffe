#pragma once
// The screen the game lays out on and the window that shows it, a runtime service. The layout is
// made for a fixed design resolution (1080 x 1920 unless set): world positions are pixels of that
// screen whatever the window's size, and the window shows it letterboxed (ScreenMapping). The
// window or the offscreen target reports its size and the display's density here; the scene lays
// its root canvases out again when the screen changes.

#include "base/Math.h"
#include "base/Signal.h"
#include "platform/ScreenMapping.h"

namespace glorvin {

class Screen {
 public:
  // The screen in screen pixels.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) {
    size_ = size;
    mapping_ = ScreenMapping::Letterbox(mapping_.windowWidth, mapping_.windowHeight, size_);
    onChanged.Emit();
  }
  // Dots per inch of the screen's pixels (0: unknown).
  float Dpi() const { return dpi_; }
  void SetDpi(float dpi) {
    dpi_ = dpi;
    onChanged.Emit();
  }
  // The window the screen is shown in.
  const ScreenMapping& Mapping() const { return mapping_; }
  void SetWindowSize(int width, int height) { mapping_ = ScreenMapping::Letterbox(width, height, size_); }

  // The size or the density changed.
  Signal<> onChanged;

 private:
  Vec2 size_{1080, 1920};
  float dpi_ = 0;
  ScreenMapping mapping_ = ScreenMapping::Letterbox(1080, 1920, {1080, 1920});
};

}  // namespace glorvin
