// glorvin-sound-export: renders every sound recipe of the game (or the clip paths named) to WAV
// files, so a person can listen to them.
//
//   glorvin-sound-export [--assets DIR] [--out DIR] [Audio/ding ...]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/ClipLibrary.h"
#include "platform/WavFile.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: glorvin-sound-export [--assets DIR] [--out DIR] [clip path ...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets;
  if (const char* env = std::getenv("GLORVIN_ASSETS"); env && *env) {
    assets = env;
  } else {
    assets = std::string(GLORVIN_SOURCE_DIR) + "/assets";
  }
  std::string out = "sounds";
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--assets" || arg == "--out") && i + 1 < argc) {
      (arg == "--assets" ? assets : out) = argv[++i];
    } else if (arg.starts_with("--")) {
      return Usage();
    } else {
      paths.push_back(arg);
    }
  }

  const glorvin::ClipLibrary library(assets);
  if (paths.empty()) paths = library.Paths();
  if (paths.empty()) {
    std::fprintf(stderr, "glorvin-sound-export: no sound recipes under %s/Audio\n", assets.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "glorvin-sound-export: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }

  int failures = 0;
  for (const std::string& path : paths) {
    auto recipe = library.LoadRecipe(path);
    if (!recipe) {
      std::fprintf(stderr, "glorvin-sound-export: %s\n", recipe.ErrorText().c_str());
      ++failures;
      continue;
    }
    const glorvin::ClipPtr clip = library.Load(path);
    const std::string file = out + "/" + clip->Name() + ".wav";
    std::ofstream wav(file, std::ios::binary);
    const std::string bytes = glorvin::WavFile::Encode(*clip);
    wav.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!wav.flush()) {
      std::fprintf(stderr, "glorvin-sound-export: cannot write %s\n", file.c_str());
      ++failures;
      continue;
    }
    double sum = 0;
    int peak = 0;
    for (int16_t s : clip->Samples()) {
      sum += static_cast<double>(s) * s;
      peak = std::max(peak, std::abs(int{s}));
    }
    const double rms = std::sqrt(sum / static_cast<double>(clip->Samples().size())) / 32768.0;
    std::printf("%-24s %6.2f s  peak %5.1f dBFS  rms %5.1f dBFS%s  -> %s\n", path.c_str(), clip->Duration(),
                20 * std::log10(peak / 32768.0), 20 * std::log10(rms), recipe->loop ? "  loop" : "", file.c_str());
  }
  return failures == 0 ? 0 : 1;
}
