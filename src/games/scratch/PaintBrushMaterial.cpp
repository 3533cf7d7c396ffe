#include "games/scratch/PaintBrushMaterial.h"

#include <algorithm>

namespace glorvin {

PaintBrushMaterial::Placement PaintBrushMaterial::StampPlacement(const RasterMask& target, float texelSize) const {
  Placement p;
  p.x = (uv.x + UV_OFFSET_X) * static_cast<float>(target.Width());
  // Mask rows run from the top; the rect's fractions from the bottom.
  p.y = (1.0f - (uv.y + UV_OFFSET_Y)) * static_cast<float>(target.Height());
  p.diameter = texelSize > 0 ? size / texelSize : 0;
  return p;
}

void PaintBrushMaterial::Blit(RasterMask& target, int pass, float texelSize) const {
  if (pass == PASS_CLEAR) {
    target.Clear(0);
    return;
  }
  if (pass != PASS_STAMP || !brushTex) return;
  const Placement p = StampPlacement(target, texelSize);
  const float strength = std::clamp(color.r, 0.0f, 1.0f) * std::clamp(color.a, 0.0f, 1.0f);
  target.Stamp(*brushTex, p.x, p.y, p.diameter, strength);
}

}  // namespace glorvin
