#pragma once
// The "Image" of templates: a sprite drawn in the rect, tinted by the colour (white without a
// sprite: a plain coloured rect).
//   Simple  stretched over the rect (or fitted inside it keeping the sprite's proportions, with
//           preserveAspect, around the pivot);
//   Sliced  9-slice by the sprite's borders (in units; shrunk together when the rect is smaller);
//   Filled  the part given by fillAmount: horizontally (origin 0 left, 1 right), vertically
//           (0 bottom, 1 top) or radially over 360 degrees around the centre (origin 0 bottom,
//           1 right, 2 top, 3 left; clockwise by default).
// The Grey material draws a desaturated copy of the sprite (disabled buttons).

#include <string>
#include <string_view>

#include "scene/Graphic.h"

namespace glorvin {

struct Sprite;

enum class ImageMaterial { None = 0, Grey = 1 };

class UIImage final : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

  UIImage() : Graphic(Kind::Image) {}

  const Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;
  ImageMaterial material = ImageMaterial::None;

  const std::string& SpriteName() const { return spriteName_; }
  // Looks the sprite up in the sprite library; false (and no sprite) when it has none.
  bool SetSprite(std::string_view name);
  void SetSprite(const Sprite* s, std::string name = {});
  // Sizes the rect to the sprite's pixels.
  void SetNativeSize();

 private:
  std::string spriteName_;
};

}  // namespace glorvin
