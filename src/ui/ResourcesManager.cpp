#include "ui/ResourcesManager.h"

#include "art/SpriteLibrary.h"
#include "base/Log.h"
#include "platform/Audio.h"
#include "scene/Template.h"

namespace glorvin {

namespace {

// The name a component of the template's root gives under `key` ("sprite", "texture").
std::string RootProperty(const Template& t, std::string_view type, const char* key) {
  const TemplateComponent* c = t.root.FindComponent(type);
  if (!c || !c->properties.is_object()) return {};
  auto it = c->properties.find(key);
  return it != c->properties.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

ResourcesManager::ResourcesManager(Runtime& runtime)
    : runtime_(runtime),
      library_(runtime.Get<TemplateLibrary>()),
      scheduler_(runtime.Get<Scheduler>()),
      log_(runtime.Get<Log>()) {}

ResourcesManager& ResourcesManager::Instance() { return Runtime::Current().Get<ResourcesManager>(); }

std::shared_ptr<const Template> ResourcesManager::TemplateAt(std::string_view path) {
  auto loaded = library_.Load(path);
  return loaded ? *loaded : nullptr;
}

template <>
std::shared_ptr<const Template> ResourcesManager::FromTemplate<Template>(
    const std::shared_ptr<const Template>& loaded) {
  return loaded;
}

// Sprites live as long as the sprite library: the pointer is shared without an owner.
template <>
std::shared_ptr<const Sprite> ResourcesManager::FromTemplate<Sprite>(const std::shared_ptr<const Template>& loaded) {
  if (!loaded) return nullptr;
  const std::string name = RootProperty(*loaded, "SpriteRenderer", "sprite");
  if (name.empty()) return nullptr;
  const Sprite* sprite = runtime_.Get<SpriteLibrary>().Find(name);
  return sprite ? std::shared_ptr<const Sprite>(std::shared_ptr<const void>(), sprite) : nullptr;
}

template <>
std::shared_ptr<const Image> ResourcesManager::FromTemplate<Image>(const std::shared_ptr<const Template>& loaded) {
  if (!loaded) return nullptr;
  const std::string name = RootProperty(*loaded, "RawImage", "texture");
  return name.empty() ? nullptr : runtime_.Get<SpriteLibrary>().Get(name);
}

template <>
std::shared_ptr<const Template> ResourcesManager::LoadFromPackage<Template>(std::string_view path) {
  return TemplateAt(path);
}

template <>
std::shared_ptr<const Sprite> ResourcesManager::LoadFromPackage<Sprite>(std::string_view path) {
  if (auto t = TemplateAt(path)) return FromTemplate<Sprite>(t);
  SpriteLibrary& sprites = runtime_.Get<SpriteLibrary>();
  if (!sprites.Has(path)) return nullptr;
  const Sprite* sprite = sprites.Find(path);
  return sprite ? std::shared_ptr<const Sprite>(std::shared_ptr<const void>(), sprite) : nullptr;
}

template <>
std::shared_ptr<const Image> ResourcesManager::LoadFromPackage<Image>(std::string_view path) {
  if (auto t = TemplateAt(path)) return FromTemplate<Image>(t);
  SpriteLibrary& sprites = runtime_.Get<SpriteLibrary>();
  return sprites.Has(path) ? sprites.Get(path) : nullptr;
}

template <>
std::shared_ptr<const AudioClip> ResourcesManager::LoadFromPackage<AudioClip>(std::string_view path) {
  AudioDevice* device = runtime_.Find<AudioDevice>();
  return device ? device->LoadClip(path) : nullptr;
}

const Sprite* ResourcesManager::LoadSprite(const std::string& path) {
  std::shared_ptr<const Sprite> sprite = path.empty() ? nullptr : LoadFromPackage<Sprite>(path);
  if (!sprite) {
    log_.Error(std::string(NO_SUCH_OBJECT) + " " + path);
    return nullptr;
  }
  return sprite.get();
}

std::shared_ptr<Image> ResourcesManager::LoadTexture(const std::string& path) {
  std::shared_ptr<const Image> texture = path.empty() ? nullptr : LoadFromPackage<Image>(path);
  if (!texture) {
    log_.Error(std::string(NO_SUCH_OBJECT) + " " + path);
    return nullptr;
  }
  return std::const_pointer_cast<Image>(texture);
}

}  // namespace glorvin
