#pragma once
// How a root canvas maps its layout units to screen pixels. The scale factor multiplies the
// canvas's scale; the canvas's size is the screen divided by it.

#include "base/Math.h"
#include "scene/Component.h"

namespace glorvin {

class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;
  Unit physicalUnit = Unit::Points;
  float fallbackScreenDPI = 96;
  float defaultSpriteDPI = 96;
  float referencePixelsPerUnit = 100;

  // The factor for a screen of `screen` pixels at `dpi` dots per inch (0: unknown).
  float ComputeScaleFactor(Vec2 screen, float dpi) const;
  // Units per inch of a physical unit.
  static float UnitsPerInch(Unit unit);
};

}  // namespace glorvin
