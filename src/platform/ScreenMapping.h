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
  // Window pixels per screen pixel (sizes: text, strokes).
  float scale = 1;
  // The same per axis for positions: the viewport is whole pixels, so these put the screen's
  // edges exactly on the viewport's and a full-screen cover reaches its last column and row.
  float scaleX = 1;
  float scaleY = 1;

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
    m.scaleX = m.viewportWidth / screenSize.x;
    m.scaleY = m.viewportHeight / screenSize.y;
    return m;
  }

  Vec2 WindowToScreen(Vec2 w) const {
    return {(w.x - viewportX) / scaleX, (viewportY + viewportHeight - w.y) / scaleY};
  }
  Vec2 ScreenToWindow(Vec2 s) const { return {viewportX + s.x * scaleX, viewportY + viewportHeight - s.y * scaleY}; }
};

}  // namespace glorvin
