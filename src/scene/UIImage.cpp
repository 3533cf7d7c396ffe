/*
 * Sets an image's sprite by name or directly, and can size its node to the sprite's pixels.
 */
#include "scene/UIImage.h"

#include "art/SpriteLibrary.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace glorvin {

bool UIImage::SetSprite(std::string_view name) {
  spriteName_ = std::string(name);
  sprite = name.empty() ? nullptr : GetScene().GetRuntime().Get<SpriteLibrary>().Find(name);
  return sprite != nullptr;
}

void UIImage::SetSprite(const Sprite* s, std::string name) {
  sprite = s;
  spriteName_ = std::move(name);
}

void UIImage::SetNativeSize() {
  if (!sprite || !sprite->image) return;
  Node& n = GetNode();
  // With both anchors at one point the size delta is the size itself: a 64 by 32 sprite gives 64
  // by 32.
  n.SetAnchorMax(n.AnchorMin());
  n.SetSizeDelta({static_cast<float>(sprite->image->width), static_cast<float>(sprite->image->height)});
}

}  // namespace glorvin
