#include "ui/LazyImage.h"

#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/UIImage.h"
#include "ui/SpriteWarmUp.h"

namespace glorvin {

void LazyImage::ReadProperties(LazyImage& image, PropertyReader& reader) {
  reader.Read("sprite", image.sprite);
  if (reader.Has("placeholder")) {
    Color color;
    reader.Read("placeholder", color);
    image.placeholder = color;
  }
  reader.Read("prefetch", image.prefetch);
}

UIImage* LazyImage::Image() const { return GetNode().GetComponent<UIImage>(); }

bool LazyImage::IsWanted() const { return prefetch || GetNode().ActiveInHierarchy(); }

void LazyImage::Awake() {
  SpriteWarmUp& warmUp = GetScene().GetRuntime().Get<SpriteWarmUp>();
  if (warmUp.IsPainted(sprite)) return Paint();
  if (UIImage* image = Image()) {
    color_ = image->color;
    if (placeholder) {
      image->color = *placeholder;
      held_ = true;
    } else if (image->raycastTarget) {
      // A button's face: drawn clear until painted, so that it takes taps from the start.
      image->color.a = 0;
      held_ = true;
    } else {
      image->SetEnabled(false);
    }
  }
  warmUp.Add(*this);
}

void LazyImage::Paint() {
  if (painted_) return;
  painted_ = true;
  UIImage* image = Image();
  if (!image) return;
  image->SetSprite(sprite);
  if (held_) image->color = color_;
  image->SetEnabled(true);
  GetScene().GetRuntime().Get<SpriteWarmUp>().MarkPainted(sprite);
}

}  // namespace glorvin
