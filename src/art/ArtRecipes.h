#pragma once
// Art recipes: the game's sprites described as data (assets/Art/*.json) and painted with the
// Painter. A file holds named sprites, each a size and a list of drawing operations, plus
// optional shared colours ("palette") and parameterised groups of operations ("defs") that any
// file may use. The format is described in assets/Art/README.md.
//
// Loading only reads the files and checks their outline (sizes, borders, unique names); the
// operations are checked as they are painted, so a bad operation is reported with its file,
// sprite and position the first time the sprite is asked for. Every failure is a value.
//
// Painting is the interpreter's (RecipeInterpreter.h): it looks each operation and shape up by
// name in a table and paints with the Painter.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/RectF.h"
#include "base/Math.h"
#include "base/Result.h"
#include "render/Image.h"

namespace glorvin {

struct ArtRecipe {
  std::string name;
  std::string file;
  int width = 0;
  int height = 0;
  int borderLeft = 0;
  int borderRight = 0;
  int borderTop = 0;
  int borderBottom = 0;
  // Design coordinates mapped onto the sprite's pixels; none: one unit is one pixel.
  std::optional<RectF> viewBox;
  nlohmann::json ops;
};

class ArtRecipes {
 public:
  // Finds another sprite's pixels for the "sprite" operation; nullptr when there is none.
  using SpriteSource = std::function<const Image*(std::string_view name)>;

  // Adds the recipes of one file's text; `fileName` names the file in errors.
  Result<void> AddText(std::string_view text, const std::string& fileName);
  Result<void> AddFile(const std::string& path);
  // Adds every *.json of `folder` in name order. Each file that fails is one error; the other
  // files still load.
  std::vector<Error> LoadFolder(const std::string& folder);

  const ArtRecipe* Find(std::string_view name) const;
  std::vector<std::string> Names() const;
  size_t Size() const { return recipes_.size(); }
  // Changes with the text of any file added: a picture painted under another fingerprint may
  // differ from a paint now.
  uint64_t Fingerprint() const { return fingerprint_; }

  Result<Image> Paint(const ArtRecipe& recipe, const SpriteSource& sprites = {}) const;
  Result<Image> Paint(std::string_view name, const SpriteSource& sprites = {}) const;

  // Parses "#rgb", "#rrggbb", "#rrggbbaa", "white", "black", "transparent" and palette names
  // ("@gold"); any of them may end in "/alpha" to scale the alpha ("#ffffff/0.4").
  Result<Color> ParseColor(std::string_view text) const;

 private:
  class Interpreter;
  struct Def {
    std::string file;
    nlohmann::json params;
    nlohmann::json ops;
  };
  std::map<std::string, ArtRecipe, std::less<>> recipes_;
  std::map<std::string, Def, std::less<>> defs_;
  std::map<std::string, std::string, std::less<>> palette_;
  uint64_t fingerprint_ = 0xcbf29ce484222325ULL;
};

}  // namespace glorvin
