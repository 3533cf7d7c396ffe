/*
 * Works out how many screen pixels one canvas unit takes, from a fixed factor, the screen's size
 * against a reference, or its pixel density.
 */
#include "scene/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace glorvin {

float CanvasScaler::UnitsPerInch(Unit unit) {
  switch (unit) {
    case Unit::Centimeters: return 2.54f;
    case Unit::Millimeters: return 25.4f;
    case Unit::Inches: return 1.0f;
    case Unit::Points: return 72.0f;
    case Unit::Picas: return 6.0f;
  }
  return 1.0f;
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen, float dpi) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor;
    case ScaleMode::ScaleWithScreenSize: {
      // Keeps zero and negative sizes away from the division and the logarithms below.
      if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
      const float wx = screen.x / referenceResolution.x;
      const float wy = screen.y / referenceResolution.y;
      switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
          const float lx = std::log2(wx), ly = std::log2(wy);
          // Blends in log space, so doubling one axis and halving the other cancel out: ratios 2
          // and 0.5 at match 0.5 give 1, where a plain average would give 1.25.
          return std::exp2(lx + (ly - lx) * m);
        }
        case ScreenMatchMode::Expand: return std::min(wx, wy);
        case ScreenMatchMode::Shrink: return std::max(wx, wy);
      }
      return 1;
    }
    case ScaleMode::ConstantPhysicalSize: {
      const float screenDpi = dpi > 0 ? dpi : fallbackScreenDPI;
      // At 96 dpi with Points, one unit is 96 / 72 = 1.33 pixels.
      return screenDpi / UnitsPerInch(physicalUnit);
    }
  }
  return 1;
}

}  // namespace glorvin
