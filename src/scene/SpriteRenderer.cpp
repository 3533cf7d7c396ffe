/*
 * Looks a sprite up by name in the runtime's library, keeping the name even when nothing is found;
 * an empty name clears the sprite.
 */
#include "scene/SpriteRenderer.h"

#include "art/SpriteLibrary.h"
#include "base/Runtime.h"
#include "scene/Scene.h"

namespace glorvin {

bool SpriteRenderer::SetSprite(std::string_view name) {
  spriteName = std::string(name);
  sprite = name.empty() ? nullptr : GetScene().GetRuntime().Get<SpriteLibrary>().Find(name);
  return sprite != nullptr;
}

}  // namespace glorvin
