#pragma once
// An image whose sprite is taken into use later, by SpriteWarmUp (painted on the sprite
// library's workers meanwhile), instead of while its template is built: the start-up and main
// screens' art is vector recipes that take tens of milliseconds each to paint, more than the
// first frame may take. Until then the image is hidden (drawn clear but still taking taps when it
// is a raycast target), or drawn as a plain rect of the `placeholder` colour when one is given.
// With `prefetch` it is taken into use even while hidden (the main screen under the start-up
// screen); without, only once shown.

#include <optional>
#include <string>

#include "base/Math.h"
#include "scene/Component.h"

namespace glorvin {

class PropertyReader;
class UIImage;

class LazyImage final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "LazyImage";

  std::string sprite;
  std::optional<Color> placeholder;
  bool prefetch = false;

  bool IsPainted() const { return painted_; }
  // Wanted now: shown, or fetched ahead.
  bool IsWanted() const;
  // Looks the sprite up (collecting its paint, or painting it when it is new) and shows the image.
  void Paint();

  static void ReadProperties(LazyImage& image, PropertyReader& reader);

 protected:
  void Awake() override;

 private:
  UIImage* Image() const;

  bool painted_ = false;
  // The image's own colour, put back when it is painted, while a placeholder or a clear colour
  // stands in for it.
  bool held_ = false;
  Color color_;
};

}  // namespace glorvin
