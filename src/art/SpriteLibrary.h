#pragma once
// The game's sprites by name ("coin", "ui/button_green", "scratch/theme3/cover"): painted from
// their art recipes on first use and kept, or registered by code. A runtime service.
//
// Recipes are read from <assets>/Art the first time any sprite is asked for. A name that has no
// sprite (or whose recipe fails to paint) is answered with nullptr and one error line in the log
// per request, so a broken template shows up without taking the game down.
//
// Sprites can be painted ahead on a few worker threads of the library's own (PaintAhead). The
// workers only compute pixels: each job paints the sprites its recipe draws into a cache of its
// own, and what it made enters the library on the main thread, when the sprite is asked for.
// Asking for a sprite whose job has not finished waits for it (or paints it at once when no
// worker has taken it yet), so what Find answers never depends on the workers' timing.
//
// Every painted image carries a `remake` that paints its recipe again (pixel for pixel), so its
// pixels may be released; it fails once the library is gone.

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "art/ArtRecipes.h"
#include "render/Image.h"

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
  // Jobs not started are dropped; running ones are waited for.
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // The folder that holds Art/. Changing it forgets the recipes, the sprites painted from them
  // and the paints ahead; registered sprites stay.
  void SetAssetsFolder(std::string folder);
  const std::string& AssetsFolder() const { return folder_; }

  const Sprite* Find(std::string_view name);
  ImagePtr Get(std::string_view name);
  // True when `name` has a registered sprite or a recipe; never logs.
  bool Has(std::string_view name);

  // Starts painting on the workers those of `names` that have a recipe and are neither painted
  // nor being painted. Never logs: a failure is reported when the sprite is asked for.
  void PaintAhead(const std::vector<std::string>& names);
  // The same, and those of `names` that no worker has taken yet go before every other job, in
  // this order.
  void PaintFirst(const std::vector<std::string>& names);
  // True when Find would answer `name` without painting or waiting.
  bool IsReady(std::string_view name);
  // Sprites painted from their recipes so far, on any thread (remakes aside).
  size_t PaintsRun() const { return paintsRun_.load(); }
  // The bytes of painted pixels the library holds: its sprites' not released, and those finished
  // ahead and not yet asked for.
  size_t PixelBytes() const;

  // The sprites of `names` are read from a SpriteDiskCache in `folder` when it holds them painted
  // from the recipes as they are now, and written to it when painted (for the pictures a first
  // frame shows, so that a launch after the first reads them). `salt` goes into the cache's key
  // beside the recipes' fingerprint: it names what else the pixels depend on, such as the build
  // of the painter. Meant for sprites that draw no registered sprite.
  void KeepOnDisk(std::string folder, uint64_t salt, const std::vector<std::string>& names);

  // Code-made sprites (for example a dynamic texture); a registered name hides a recipe.
  void Register(std::string name, ImagePtr image);
  void Register(std::string name, Sprite sprite);

  // Every name that Find can answer, sorted.
  std::vector<std::string> Names();
  const ArtRecipes& Recipes();

 private:
  class Session;
  struct Job;
  class Workers;

  void EnsureLoaded();
  // Paints `name` on this thread, with what the library holds already.
  void PaintHere(std::string_view name);
  // Takes in what a finished job or a session made; false when a sprite it drew has been
  // registered since, so that its pixels would differ from a paint now.
  bool Collect(Session& session);
  void Keep(const std::string& name, Image image, bool remakeable);
  // Takes `name` from the disk cache when it is one of the sprites kept there and the cache holds it.
  bool FromDisk(std::string_view name);
  void ToDisk(std::string_view name);

  Log& log_;
  std::string folder_;
  bool loaded_ = false;
  std::shared_ptr<const ArtRecipes> recipes_;
  // The recipes of the folder last set, read on a thread of their own until first needed.
  std::future<std::pair<std::shared_ptr<const ArtRecipes>, std::vector<Error>>> loading_;
  // Remakes hold it weakly: they fail once the library is gone.
  std::shared_ptr<const bool> alive_;
  std::map<std::string, Sprite, std::less<>> registered_;
  std::map<std::string, Sprite, std::less<>> painted_;
  std::set<std::string, std::less<>> failed_;
  std::map<std::string, std::shared_ptr<Job>, std::less<>> jobs_;
  std::atomic<size_t> paintsRun_ = 0;
  std::string diskFolder_;
  uint64_t diskSalt_ = 0;
  std::set<std::string, std::less<>> onDisk_;
  // Last, so that its threads end before the rest goes.
  std::unique_ptr<Workers> workers_;
};

}  // namespace glorvin
