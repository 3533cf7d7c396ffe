#pragma once
// Packaged resources by path, with a cache. What a path can be loaded as:
//   Template   the template at the path ("UIViews/WinView");
//   Sprite     the sprite of the SpriteRenderer on the root of the template at the path, or else
//              the sprite of that name in the sprite library ("icon/coin");
//   Image      a texture: the RawImage's texture on the root of the template at the path, or else
//              the sprite library's image of that name;
//   AudioClip  the audio device's clip at the path ("Audio/ding").
// Cached entries are kept by path with their type: asking for another type answers nothing.
// A runtime service.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "async/Routine.h"
#include "async/Scheduler.h"
#include "async/Wait.h"
#include "base/Lifetime.h"
#include "base/Runtime.h"
#include "scene/templates/TemplateLibrary.h"
#include "scene/templates/TemplateRequest.h"

namespace glorvin {

class AudioClip;
class Log;
class Template;
struct Image;
struct Sprite;

class ResourcesManager {
 public:
  // Written to the error log by LoadSprite and LoadTexture for a path that holds nothing.
  static constexpr const char* NO_SUCH_OBJECT = "不存在这个对象，请检查路径！";

  explicit ResourcesManager(Runtime& runtime);
  static ResourcesManager& Instance();

  struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<const void> object;
  };
  std::map<std::string, Entry, std::less<>> cache;

  // With `useCache` and a non-empty cached entry: that entry if it is a T, else nothing. Otherwise
  // loads (nothing for an empty or missing path) and, with `useCache`, keeps what was found.
  template <class T>
  std::shared_ptr<const T> Load(const std::string& path, bool useCache = true) {
    if (useCache) {
      if (auto it = cache.find(path); it != cache.end() && it->second.object) {
        if (it->second.type != typeid(T)) return nullptr;
        return std::static_pointer_cast<const T>(it->second.object);
      }
    }
    if (path.empty()) return nullptr;
    ++loads_;
    std::shared_ptr<const T> loaded = LoadFromPackage<T>(path);
    if (loaded && useCache) cache[path] = Entry{typeid(T), loaded};
    return loaded;
  }

  // Loads the template at `path` over the next frames (LoadResourceAsyn), reporting progress each
  // frame until it is done; then caches the result as a T (nothing when the template holds no T)
  // and hands it to `completeAction`. A load that finds nothing ends without either callback.
  template <class T>
  void LoadAsyn(const std::string& path, std::function<void(float)> progressAction,
                std::function<void(std::shared_ptr<const T>)> completeAction) {
    std::shared_ptr<TemplateRequest> request = path.empty() ? nullptr : library_.LoadAsync(path);
    scheduler_
        .Start(
            LoadResourceAsyn<T>(this, std::move(request), path, std::move(progressAction), std::move(completeAction)),
            lifetime_.Guard())
        .Detach();
  }

  // Never cached. nullptr, with the NO_SUCH_OBJECT line, for a path that holds neither a
  // template nor a sprite of that name.
  const Sprite* LoadSprite(const std::string& path);
  std::shared_ptr<Image> LoadTexture(const std::string& path);

  void ClearCache() { cache.clear(); }

  // How many loads went to the packaged resources (cache hits do not count).
  size_t LoadCount() const { return loads_; }

 private:
  template <class T>
  std::shared_ptr<const T> LoadFromPackage(std::string_view path);
  // What a loaded template offers as a T.
  template <class T>
  std::shared_ptr<const T> FromTemplate(const std::shared_ptr<const Template>&) {
    return nullptr;
  }

  template <class T>
  static Routine LoadResourceAsyn(ResourcesManager* self, std::shared_ptr<TemplateRequest> request, std::string path,
                                  std::function<void(float)> progressAction,
                                  std::function<void(std::shared_ptr<const T>)> completeAction) {
    if (!request) {
      co_await NextFrame();
      co_return;
    }
    while (!request->IsDone()) {
      if (progressAction) progressAction(request->Progress());
      co_await NextFrame();
    }
    if (!request->Asset()) co_return;
    std::shared_ptr<const T> asset = self->FromTemplate<T>(request->Asset());
    self->cache[path] = Entry{typeid(T), asset};
    if (completeAction) completeAction(asset);
  }

  std::shared_ptr<const Template> TemplateAt(std::string_view path);

  Runtime& runtime_;
  TemplateLibrary& library_;
  Scheduler& scheduler_;
  Log& log_;
  size_t loads_ = 0;
  Lifetime lifetime_;
};

template <>
std::shared_ptr<const Template> ResourcesManager::LoadFromPackage<Template>(std::string_view path);
template <>
std::shared_ptr<const Sprite> ResourcesManager::LoadFromPackage<Sprite>(std::string_view path);
template <>
std::shared_ptr<const Image> ResourcesManager::LoadFromPackage<Image>(std::string_view path);
template <>
std::shared_ptr<const AudioClip> ResourcesManager::LoadFromPackage<AudioClip>(std::string_view path);

template <>
std::shared_ptr<const Template> ResourcesManager::FromTemplate<Template>(const std::shared_ptr<const Template>& loaded);
template <>
std::shared_ptr<const Sprite> ResourcesManager::FromTemplate<Sprite>(const std::shared_ptr<const Template>& loaded);
template <>
std::shared_ptr<const Image> ResourcesManager::FromTemplate<Image>(const std::shared_ptr<const Template>& loaded);

}  // namespace glorvin
