#pragma once
// The game's clips: resource path "Audio/ding" is the recipe <assets>/Audio/ding.json, rendered
// when it is loaded. Nothing is kept here; whoever loads a clip caches it.

#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundRecipe.h"
#include "base/Result.h"
#include "platform/Audio.h"

namespace glorvin {

class Log;

class ClipLibrary {
 public:
  // `log`, when given, must outlive the library and every loader it hands out.
  explicit ClipLibrary(std::string assetsFolder, Log* log = nullptr);

  // nullptr when there is no recipe at the path; a recipe that does not read is logged too.
  ClipPtr Load(std::string_view path) const;
  Result<SoundRecipe> LoadRecipe(std::string_view path) const;
  // Every clip path that has a recipe, sorted.
  std::vector<std::string> Paths() const;
  // Load, for an audio device.
  AudioDevice::ClipLoader Loader() const;

  const std::string& AssetsFolder() const { return assetsFolder_; }

 private:
  std::string assetsFolder_;
  Log* log_;
};

}  // namespace glorvin
