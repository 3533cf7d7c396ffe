#pragma once
// A sprite drawn outside the UI layers at its own size (one unit per sprite pixel), centred on
// the node's position; sprite renderers draw below every canvas, by sortingOrder. Templates also
// use it to package a sprite under a resource path.

#include <string>
#include <string_view>

#include "base/Math.h"
#include "scene/Component.h"

namespace glorvin {

struct Sprite;

class SpriteRenderer final : public Component {
 public:
  SpriteRenderer() { AddTrait(ComponentTrait::SpriteRenderer); }

  const Sprite* sprite = nullptr;
  std::string spriteName;
  Color color;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  // Looks the sprite up in the sprite library; false when there is none of that name.
  bool SetSprite(std::string_view name);
};

}  // namespace glorvin
