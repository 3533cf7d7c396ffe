#include "platform/scene/SpriteRenderer.h"

#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpriteLibrary.h"

namespace glorvin {

bool SpriteRenderer::SetSprite(std::string_view name) {
  spriteName = std::string(name);
  sprite = name.empty() ? nullptr : GetScene().GetRuntime().Get<SpriteLibrary>().Find(name);
  return sprite != nullptr;
}

}  // namespace glorvin
