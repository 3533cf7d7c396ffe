/*
 * Turns resource paths into recipe files below the assets folder and renders them as clips.
 * LoadRecipe checks the path, reads the file and parses it; Load adds the rendering and decides
 * which failures are logged. Paths lists the recipes of the Audio folder in the form that Load
 * accepts.
 */
#include "audio/ClipLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "audio/Synthesizer.h"
#include "base/Log.h"

namespace glorvin {

namespace {

constexpr std::string_view RECIPE_EXTENSION = ".json";

// Resource paths name files below the assets folder, never outside it.
bool SafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  size_t begin = 0;
  // The inclusive bound catches a trailing slash: "Audio/" has size 6, begin reaches 6, and the
  // empty last part is rejected. Plain "Audio" leaves the loop with begin 6 past size 5.
  while (begin <= path.size()) {
    const size_t end = std::min(path.find('/', begin), path.size());
    const std::string_view part = path.substr(begin, end - begin);
    if (part.empty() || part == "." || part == "..") return false;
    begin = end + 1;
  }
  return true;
}

}  // namespace

ClipLibrary::ClipLibrary(std::string assetsFolder, Log* log) : assetsFolder_(std::move(assetsFolder)), log_(log) {}

Result<SoundRecipe> ClipLibrary::LoadRecipe(std::string_view path) const {
  if (!SafePath(path)) return MakeError("not a resource path: \"" + std::string(path) + "\"");
  const std::string file = assetsFolder_ + "/" + std::string(path) + std::string(RECIPE_EXTENSION);
  std::ifstream in(file, std::ios::binary);
  if (!in) return MakeError("no sound recipe at " + file);
  std::ostringstream text;
  text << in.rdbuf();
  auto recipe = SoundRecipe::Parse(text.str());
  if (!recipe) return MakeError(file + ": " + recipe.ErrorText());
  return recipe;
}

ClipPtr ClipLibrary::Load(std::string_view path) const {
  auto recipe = LoadRecipe(path);
  if (!recipe) {
    // A missing clip is an expected answer (the caller asks again later); a broken one is not.
    std::error_code ec;
    // LoadRecipe also fails on a malformed path, so the path is checked again before the file
    // system is asked; such a path gives nullptr without a log entry.
    const bool exists =
        SafePath(path) &&
        std::filesystem::exists(assetsFolder_ + "/" + std::string(path) + std::string(RECIPE_EXTENSION), ec);
    if (exists && log_) log_->Error("Sound " + std::string(path) + " not loaded: " + recipe.ErrorText());
    return nullptr;
  }
  return Synthesizer::RenderClip(*recipe, std::string(path));
}

std::vector<std::string> ClipLibrary::Paths() const {
  std::vector<std::string> paths;
  std::error_code ec;
  // With an error code, a missing folder gives an empty range instead of an exception, and so an
  // empty list. Subfolders are not entered.
  for (const auto& entry : std::filesystem::directory_iterator(assetsFolder_ + "/Audio", ec)) {
    const std::filesystem::path& file = entry.path();
    if (entry.is_regular_file(ec) && file.extension() == RECIPE_EXTENSION) {
      paths.push_back("Audio/" + file.stem().string());
    }
  }
  // Directory iteration has no specified order.
  std::sort(paths.begin(), paths.end());
  return paths;
}

AudioDevice::ClipLoader ClipLibrary::Loader() const {
  // The loader holds its own copy of the library, so it keeps working after this object is gone.
  return [library = *this](std::string_view path) { return library.Load(path); };
}

}  // namespace glorvin
