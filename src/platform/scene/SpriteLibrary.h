#pragma once
// The game's sprites by name ("coin", "ui/button_green", "scratch/theme3/cover"): painted from
// their art recipes on first use and kept, or registered by code. A runtime service.
//
// Recipes are read from <assets>/Art the first time any sprite is asked for. A name that has no
// sprite (or whose recipe fails to paint) is answered with nullptr and one error line in the log
// per request, so a broken template shows up without taking the game down.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ArtRecipes.h"
#include "platform/scene/Image.h"

namespace glorvin {

class Log;
class Runtime;

struct Sprite {
  ImagePtr image;
  // 9-slice borders in pixels; all 0 for a sprite that is not sliced.
  int borderLeft = 0;
  int borderRight = 0;
  int borderTop = 0;
  int borderBottom = 0;
};

class SpriteLibrary {
 public:
  explicit SpriteLibrary(Runtime& runtime);
  SpriteLibrary(Runtime& runtime, std::string assetsFolder);

  // The folder that holds Art/. Changing it forgets the recipes and the sprites painted from
  // them; registered sprites stay.
  void SetAssetsFolder(std::string folder);
  const std::string& AssetsFolder() const { return folder_; }

  const Sprite* Find(std::string_view name);
  ImagePtr Get(std::string_view name);
  // True when `name` has a registered sprite or a recipe; never logs.
  bool Has(std::string_view name);

  // Code-made sprites (for example a dynamic texture); a registered name hides a recipe.
  void Register(std::string name, ImagePtr image);
  void Register(std::string name, Sprite sprite);

  // Every name that Find can answer, sorted.
  std::vector<std::string> Names();
  const ArtRecipes& Recipes();

 private:
  void EnsureLoaded();
  const Image* PaintedImage(std::string_view name);

  Log& log_;
  std::string folder_;
  bool loaded_ = false;
  ArtRecipes recipes_;
  std::map<std::string, Sprite, std::less<>> registered_;
  std::map<std::string, Sprite, std::less<>> painted_;
  std::set<std::string, std::less<>> failed_;
  std::set<std::string, std::less<>> painting_;
};

// The grey look of disabled buttons: luminance kept, colour removed, alpha unchanged.
Image Desaturate(const Image& image);

}  // namespace glorvin
