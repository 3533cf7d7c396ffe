// What the synthesised clips cost to make: a clip is rendered the first time the game asks for
// it, on the frame that asks, so the music's render time is a stall the player may notice.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/ClipLibrary.h"
#include "audio/Synthesizer.h"

namespace {

// $GLORVIN_ASSETS, else the assets folder of the source tree the program was built from.
std::string Assets() {
  if (const char* env = std::getenv("GLORVIN_ASSETS"); env && *env) return env;
  return std::string(GLORVIN_SOURCE_DIR) + "/assets";
}

void BM_RenderClip(benchmark::State& state, const char* path) {
  const glorvin::ClipLibrary library(Assets());
  auto recipe = library.LoadRecipe(path);
  if (!recipe) {
    state.SkipWithError(recipe.ErrorText().c_str());
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    glorvin::ClipPtr clip = glorvin::Synthesizer::RenderClip(*recipe, path);
    seconds = clip->Duration();
    benchmark::DoNotOptimize(clip);
  }
  state.counters["clip_seconds"] = seconds;
  state.counters["realtime_x"] =
      benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ParseRecipe(benchmark::State& state) {
  const glorvin::ClipLibrary library(Assets());
  for (auto _ : state) benchmark::DoNotOptimize(library.LoadRecipe("Audio/main_bg"));
}

}  // namespace

BENCHMARK_CAPTURE(BM_RenderClip, main_bg, "Audio/main_bg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, slot_bg, "Audio/slot_bg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, slot, "Audio/slot")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, reward, "Audio/reward")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, golds_animation, "Audio/golds animation")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, button, "Audio/button")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRecipe)->Unit(benchmark::kMicrosecond);
