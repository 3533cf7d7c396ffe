#include "platform/scene/SpriteLibrary.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace glorvin {

SpriteLibrary::SpriteLibrary(Runtime& runtime) : log_(runtime.Get<Log>()) {}

SpriteLibrary::SpriteLibrary(Runtime& runtime, std::string assetsFolder)
    : log_(runtime.Get<Log>()), folder_(std::move(assetsFolder)) {}

void SpriteLibrary::SetAssetsFolder(std::string folder) {
  folder_ = std::move(folder);
  loaded_ = false;
  recipes_ = ArtRecipes{};
  painted_.clear();
  failed_.clear();
}

void SpriteLibrary::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  if (folder_.empty()) {
    log_.Error("SpriteLibrary: no assets folder set, only registered sprites are available");
    return;
  }
  for (const Error& e : recipes_.LoadFolder(folder_ + "/Art")) log_.Error("SpriteLibrary: " + e.message);
}

const Image* SpriteLibrary::PaintedImage(std::string_view name) {
  if (const auto it = registered_.find(name); it != registered_.end()) return it->second.image.get();
  if (const auto it = painted_.find(name); it != painted_.end()) return it->second.image.get();
  if (failed_.count(name)) return nullptr;
  const ArtRecipe* recipe = recipes_.Find(name);
  // A recipe that (through others) draws itself would never end.
  if (!recipe || painting_.count(name)) return nullptr;
  painting_.emplace(name);
  auto image = recipes_.Paint(*recipe, [this](std::string_view other) { return PaintedImage(other); });
  painting_.erase(painting_.find(name));
  if (!image) {
    failed_.emplace(name);
    log_.Error("SpriteLibrary: " + image.ErrorText());
    return nullptr;
  }
  Sprite sprite{std::make_shared<Image>(std::move(*image)), recipe->borderLeft, recipe->borderRight, recipe->borderTop,
                recipe->borderBottom};
  return painted_.emplace(std::string(name), std::move(sprite)).first->second.image.get();
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
  if (const auto it = registered_.find(name); it != registered_.end()) return &it->second;
  EnsureLoaded();
  const bool knownFailure = failed_.count(name) > 0;
  if (PaintedImage(name)) return &painted_.find(name)->second;
  // A recipe that failed just now has logged its own error line.
  if (knownFailure || !failed_.count(name)) log_.Error("SpriteLibrary: no sprite named '" + std::string(name) + "'");
  return nullptr;
}

ImagePtr SpriteLibrary::Get(std::string_view name) {
  const Sprite* s = Find(name);
  return s ? s->image : nullptr;
}

bool SpriteLibrary::Has(std::string_view name) {
  if (registered_.count(name)) return true;
  EnsureLoaded();
  return recipes_.Find(name) != nullptr;
}

void SpriteLibrary::Register(std::string name, ImagePtr image) { Register(std::move(name), Sprite{std::move(image)}); }

void SpriteLibrary::Register(std::string name, Sprite sprite) { registered_[std::move(name)] = std::move(sprite); }

std::vector<std::string> SpriteLibrary::Names() {
  EnsureLoaded();
  std::vector<std::string> names = recipes_.Names();
  for (const auto& [name, sprite] : registered_) names.push_back(name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

const ArtRecipes& SpriteLibrary::Recipes() {
  EnsureLoaded();
  return recipes_;
}

Image Desaturate(const Image& image) {
  Image out = image;
  for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    uint8_t* p = out.rgba.data() + i;
    const int luma = (p[0] * 77 + p[1] * 150 + p[2] * 29 + 128) >> 8;
    p[0] = p[1] = p[2] = static_cast<uint8_t>(luma);
  }
  out.version = image.version + 1;
  return out;
}

}  // namespace glorvin
