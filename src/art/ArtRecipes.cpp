/*
 * Reads sprite recipes from JSON and paints them into images. LoadFolder passes files to AddFile
 * and on to AddText, which checks a whole file into local maps and merges them into the shared
 * palette, defs and recipes only when nothing failed. Paint then runs a recipe's operations
 * through an Interpreter, which is given this object as well as the sprite source and the painter.
 * Operations and palette colours are stored much as written, so mistakes inside them show up when
 * they are used, not at loading.
 */
#include "art/ArtRecipes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "art/RecipeInterpreter.h"
#include "art/RecipeJson.h"
#include "base/HexText.h"

namespace glorvin {

using nlohmann::json;
using namespace recipe_detail;

namespace {

// Largest width or height of a recipe, in pixels.
constexpr int MAX_SIZE = 4096;

}  // namespace

// Splits the text at the first slash into a colour and an optional alpha factor. The factor
// multiplies the colour's own alpha: if palette entry "mist" is "white/0.5", then "@mist/0.5" has
// alpha 0.25.
Result<Color> ArtRecipes::ParseColor(std::string_view text) const {
  std::string_view body = text;
  float alphaScale = 1;
  if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
    body = text.substr(0, slash);
    const std::string a(text.substr(slash + 1));
    char* end = nullptr;
    alphaScale = std::strtof(a.c_str(), &end);
    // The number must use up the whole text, so "0.5x" is refused. Empty text needs its own test,
    // since there the end pointer already equals the end of the string.
    if (a.empty() || end != a.c_str() + a.size()) return MakeError("bad alpha in colour '" + std::string(text) + "'");
  }
  Color c;
  if (body == "white") {
    c = {1, 1, 1, 1};
  } else if (body == "black") {
    c = {0, 0, 0, 1};
  } else if (body == "transparent") {
    c = {1, 1, 1, 0};
  } else if (!body.empty() && body[0] == '@') {
    const auto it = palette_.find(body.substr(1));
    if (it == palette_.end()) return MakeError("unknown palette colour '" + std::string(body) + "'");
    // Palette texts are resolved at use, so an entry may name a colour from a file loaded later.
    auto inner = ParseColor(it->second);
    if (!inner) return inner;
    c = *inner;
  } else if (!body.empty() && body[0] == '#') {
    const std::optional<Color> hex = ParseHexColor(body.substr(1));
    if (!hex) return MakeError("bad colour '" + std::string(text) + "'");
    c = *hex;
  } else {
    return MakeError("bad colour '" + std::string(text) + "'");
  }
  // Factors above 1 can strengthen a faint colour but not pass full opacity: "white/2" still has
  // alpha 1.
  c.a = std::clamp(c.a * alphaScale, 0.f, 1.f);
  return c;
}

Result<void> ArtRecipes::AddText(std::string_view text, const std::string& fileName) {
  // Folds in every byte, so the value depends on the texts and on the order they are added. This
  // comes before parsing, so a refused file counts too. The cast keeps bytes above 127 from being
  // sign-extended where char is signed.
  for (const char c : text) fingerprint_ = (fingerprint_ ^ static_cast<uint8_t>(c)) * 0x100000001b3ULL;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    return MakeError(fileName + ": " + e.what());
  }
  auto fail = [&](const std::string& message) { return MakeError(fileName + ": " + message); };
  if (!doc.is_object()) return fail("the file must hold an object");
  if (const std::string bad = UnknownKey(doc, {"palette", "defs", "sprites"}); !bad.empty()) {
    return fail("unknown key \"" + bad + "\"");
  }

  // Everything of one file is checked before anything of it is kept.
  std::map<std::string, std::string, std::less<>> palette;
  if (const auto p = doc.find("palette"); p != doc.end()) {
    if (!p->is_object()) return fail("\"palette\" must be an object");
    for (auto it = p->begin(); it != p->end(); ++it) {
      if (IsComment(it.key())) continue;
      if (!it->is_string()) return fail("palette colour \"" + it.key() + "\" must be a colour text");
      // Checked against earlier files only; this file's own entries are still in the local map.
      if (palette_.count(it.key())) return fail("palette colour \"" + it.key() + "\" is already defined");
      palette[it.key()] = it->get<std::string>();
    }
  }
  std::map<std::string, Def, std::less<>> defs;
  if (const auto d = doc.find("defs"); d != doc.end()) {
    if (!d->is_object()) return fail("\"defs\" must be an object");
    for (auto it = d->begin(); it != d->end(); ++it) {
      if (IsComment(it.key())) continue;
      if (defs_.count(it.key())) {
        return fail("def \"" + it.key() + "\" is already defined in " + defs_.find(it.key())->second.file);
      }
      Def def{fileName, json::object(), json::array()};
      // A bare list is the short form of a def without parameters.
      if (it->is_array()) {
        def.ops = *it;
      } else if (it->is_object()) {
        if (const std::string bad = UnknownKey(*it, {"params", "ops"}); !bad.empty()) {
          return fail("def \"" + it.key() + "\": unknown key \"" + bad + "\"");
        }
        if (it->contains("params")) def.params = (*it)["params"];
        if (!def.params.is_object()) return fail("def \"" + it.key() + "\": \"params\" must be an object");
        if (!it->contains("ops") || !(*it)["ops"].is_array()) return fail("def \"" + it.key() + "\" needs \"ops\"");
        def.ops = (*it)["ops"];
      } else {
        return fail("def \"" + it.key() + "\" must be a list of operations or an object");
      }
      defs[it.key()] = std::move(def);
    }
  }
  std::map<std::string, ArtRecipe, std::less<>> recipes;
  if (const auto s = doc.find("sprites"); s != doc.end()) {
    if (!s->is_object()) return fail("\"sprites\" must be an object");
    for (auto it = s->begin(); it != s->end(); ++it) {
      const std::string& name = it.key();
      if (IsComment(name)) continue;
      auto bad = [&](const std::string& message) { return fail("sprite '" + name + "': " + message); };
      if (const auto old = recipes_.find(name); old != recipes_.end()) {
        return bad("already defined in " + old->second.file);
      }
      const json& entry = *it;
      if (!entry.is_object()) return bad("must be an object");
      if (const std::string key = UnknownKey(entry, {"size", "border", "viewBox", "ops"}); !key.empty()) {
        return bad("unknown key \"" + key + "\"");
      }
      ArtRecipe r;
      r.name = name;
      r.file = fileName;
      const auto size = entry.find("size");
      // Whole numbers only: 64 passes, 64.0 does not.
      if (size == entry.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
          !(*size)[1].is_number_integer()) {
        return bad("\"size\" must be [width, height] in whole pixels");
      }
      r.width = (*size)[0].get<int>();
      r.height = (*size)[1].get<int>();
      if (r.width < 1 || r.height < 1 || r.width > MAX_SIZE || r.height > MAX_SIZE) {
        return bad("size must be 1 to " + std::to_string(MAX_SIZE) + " pixels each way");
      }
      if (const auto b = entry.find("border"); b != entry.end()) {
        // One number sets all four sides; in the object form, a side left out keeps the value of a
        // fresh ArtRecipe.
        if (b->is_number_integer()) {
          r.borderLeft = r.borderRight = r.borderTop = r.borderBottom = b->get<int>();
        } else if (b->is_object()) {
          if (const std::string key = UnknownKey(*b, {"left", "right", "top", "bottom"}); !key.empty()) {
            return bad("unknown border \"" + key + "\"");
          }
          for (auto [key, field] : {std::pair{"left", &r.borderLeft}, std::pair{"right", &r.borderRight},
                                    std::pair{"top", &r.borderTop}, std::pair{"bottom", &r.borderBottom}}) {
            if (const auto v = b->find(key); v != b->end()) {
              if (!v->is_number_integer()) return bad(std::string("border ") + key + " must be whole pixels");
              *field = v->get<int>();
            }
          }
        } else {
          return bad("\"border\" is a number or {left, right, top, bottom}");
        }
        // Opposite borders may meet but not overlap: at width 64, left 32 and right 32 pass, left
        // 33 and right 32 fail.
        if (r.borderLeft < 0 || r.borderRight < 0 || r.borderTop < 0 || r.borderBottom < 0 ||
            r.borderLeft + r.borderRight > r.width || r.borderTop + r.borderBottom > r.height) {
          return bad("9-slice borders must fit inside the size");
        }
      }
      if (const auto v = entry.find("viewBox"); v != entry.end()) {
        if (!v->is_array() || v->size() != 4 ||
            !std::all_of(v->begin(), v->end(), [](const json& x) { return x.is_number(); })) {
          return bad("\"viewBox\" is [x, y, width, height]");
        }
        RectF vb{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()};
        if (vb.Empty()) return bad("\"viewBox\" must have a positive size");
        r.viewBox = vb;
      }
      const auto ops = entry.find("ops");
      if (ops == entry.end() || !ops->is_array()) return bad("needs a list of \"ops\"");
      // Only the list itself is checked here. Its operations are first interpreted in Paint.
      r.ops = *ops;
      recipes[name] = std::move(r);
    }
  }
  // merge moves entries over and leaves behind any whose key is taken. Names already known were
  // refused above, so nothing stays behind.
  palette_.merge(palette);
  defs_.merge(defs);
  recipes_.merge(recipes);
  return {};
}

Result<void> ArtRecipes::AddFile(const std::string& path) {
  // Binary mode hands over the bytes as stored, without converting line ends, so the fingerprint
  // covers the file's real content.
  std::ifstream in(path, std::ios::binary);
  if (!in) return MakeError(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return AddText(text.str(), std::filesystem::path(path).filename().string());
}

std::vector<Error> ArtRecipes::LoadFolder(const std::string& folder) {
  std::vector<Error> errors;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // A folder that cannot be opened sets ec and yields an end iterator, so the loop is skipped and
  // the error is reported below.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec) {
    errors.push_back(MakeError(folder + ": " + ec.message()));
    return errors;
  }
  // Directory order is unspecified. Sorting fixes which of two files defining the same name is
  // accepted, and keeps the fingerprint independent of listing order.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    // A refused file adds its error and the rest still load.
    if (auto r = AddFile(f.string()); !r) errors.push_back(MakeError(r.ErrorText()));
  }
  return errors;
}

// The pointer leads into the map, whose nodes stay in place when more files are added. It is null
// for an unknown name.
const ArtRecipe* ArtRecipes::Find(std::string_view name) const {
  const auto it = recipes_.find(name);
  return it == recipes_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArtRecipes::Names() const {
  std::vector<std::string> names;
  names.reserve(recipes_.size());
  for (const auto& [name, recipe] : recipes_) names.push_back(name);
  return names;
}

Result<Image> ArtRecipes::Paint(const ArtRecipe& recipe, const SpriteSource& sprites) const {
  Image image(recipe.width, recipe.height);
  std::string error;
  {
    // The painter lives only in this block, so it is destroyed before the image is returned.
    Painter painter(image);
    if (recipe.viewBox) {
      const RectF& vb = *recipe.viewBox;
      // Maps the viewBox onto the whole image. For a 100 by 100 image and viewBox [10, 20, 50, 50]
      // the scale is 2, so (10, 20) lands on (0, 0) and (60, 70) on (100, 100).
      painter.Concat(Affine::Scale(recipe.width / vb.w, recipe.height / vb.h) * Affine::Translate(-vb.x, -vb.y));
    }
    Interpreter interpreter(*this, sprites, painter);
    try {
      // Bad operations can surface in two ways: a false result with the message in the
      // interpreter, or a JSON exception when a value has an unexpected type. Both become one
      // error, and the partly painted image is dropped.
      if (!interpreter.Ops(recipe.ops, 0)) error = interpreter.error;
    } catch (const json::exception& e) {
      error = e.what();
    }
  }
  if (!error.empty()) return MakeError(recipe.file + ": sprite '" + recipe.name + "': " + error);
  return image;
}

Result<Image> ArtRecipes::Paint(std::string_view name, const SpriteSource& sprites) const {
  const ArtRecipe* recipe = Find(name);
  if (!recipe) return MakeError("no art recipe named '" + std::string(name) + "'");
  return Paint(*recipe, sprites);
}

}  // namespace glorvin
