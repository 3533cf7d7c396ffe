#pragma once
// How the canvas's screen (a fixed design resolution, 1080 x 1920 by default) sits in a window:
// scaled uniformly to fit, centred, with bars on the two sides that do not fit. Window pixels
// have their origin at the top left and y down; screen pixels at the bottom left and y up.

#include <algorithm>
#include <cmath>

#include "base/Math.h"

namespace glorvin {

struct ScreenMapping {
  int windowWidth = 1080;
  int windowHeight = 1920;
  // The screen's place in the window, in window pixels.
  int viewportX = 0;
  int viewportY = 0;
  int viewportWidth = 1080;
  int viewportHeight = 1920;
  Vec2 screenSize{1080, 1920};
  // Window pixels per screen pixel.
  float scale = 1;

  static ScreenMapping Letterbox(int windowWidth, int windowHeight, Vec2 screenSize) {
    ScreenMapping m;
    m.windowWidth = std::max(windowWidth, 1);
    m.windowHeight = std::max(windowHeight, 1);
    m.screenSize = screenSize;
    m.scale = std::min(m.windowWidth / screenSize.x, m.windowHeight / screenSize.y);
    m.viewportWidth = std::max(1, static_cast<int>(std::lround(screenSize.x * m.scale)));
    m.viewportHeight = std::max(1, static_cast<int>(std::lround(screenSize.y * m.scale)));
    m.viewportX = (m.windowWidth - m.viewportWidth) / 2;
    m.viewportY = (m.windowHeight - m.viewportHeight) / 2;
    return m;
  }

  Vec2 WindowToScreen(Vec2 w) const { return {(w.x - viewportX) / scale, (viewportY + viewportHeight - w.y) / scale}; }
  Vec2 ScreenToWindow(Vec2 s) const { return {viewportX + s.x * scale, viewportY + viewportHeight - s.y * scale}; }
};

}  // namespace glorvin
