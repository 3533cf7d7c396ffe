// How long the project's own art takes to paint: single painter operations at game sizes, the
// scratch-card covers (painted whenever a new card theme comes up) and the whole sprite set, on
// the caller's thread and painted ahead on the sprite library's workers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "art/ArtRecipes.h"
#include "art/Painter.h"
#include "art/SpriteLibrary.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {
namespace {

// $GLORVIN_ASSETS, else the assets/ of the source tree the program was built from.
std::string ArtFolder() {
  if (const char* env = std::getenv("GLORVIN_ASSETS"); env && *env) return std::string(env) + "/Art";
  return std::string(GLORVIN_SOURCE_DIR) + "/assets/Art";
}

const ArtRecipes& Recipes() {
  static const ArtRecipes recipes = [] {
    ArtRecipes r;
    r.LoadFolder(ArtFolder());
    return r;
  }();
  return recipes;
}

// Paints sprites that others draw (the covers show their theme's lucky symbol) once, up front.
struct Sprites {
  std::map<std::string, Image, std::less<>> done;
  const Image* Get(std::string_view name) {
    if (auto it = done.find(name); it != done.end()) return &it->second;
    auto img = Recipes().Paint(name, [this](std::string_view n) { return Get(n); });
    if (!img) return nullptr;
    return &done.emplace(std::string(name), std::move(*img)).first->second;
  }
};

void BM_FillCircle(benchmark::State& state) {
  const float r = static_cast<float>(state.range(0));
  Image img(static_cast<int>(r * 2 + 4), static_cast<int>(r * 2 + 4));
  const Path circle = Path::Circle({r + 2, r + 2}, r);
  const Paint paint = Paint::Radial({r, r}, r, {{0, {1, 1, 1, 1}}, {1, {0.8f, 0.5f, 0, 1}}});
  for (auto _ : state) {
    Painter p(img);
    p.Fill(circle, paint);
    benchmark::DoNotOptimize(img.rgba.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(3.14159f * r * r));
}
BENCHMARK(BM_FillCircle)->Arg(32)->Arg(128)->Arg(512);

void BM_FillFullScreenGradient(benchmark::State& state) {
  Image img(1080, 1920);
  const Path rect = Path::Rect(0, 0, 1080, 1920);
  const Paint paint = Paint::Linear({0, 0}, {0, 1920}, {{0, {0.2f, 0.1f, 0.5f, 1}}, {1, {1, 0.4f, 0.6f, 1}}});
  for (auto _ : state) {
    Painter p(img);
    p.Fill(rect, paint);
    benchmark::DoNotOptimize(img.rgba.data());
  }
}
BENCHMARK(BM_FillFullScreenGradient)->Unit(benchmark::kMillisecond);

void BM_DropShadow(benchmark::State& state) {
  Image img(600, 300);
  const Path shape = Path::RoundedRect(50, 50, 500, 200, 60);
  Shadow s;
  s.blur = static_cast<float>(state.range(0));
  s.offset = {0, 8};
  for (auto _ : state) {
    Painter p(img);
    p.DropShadow(shape, s);
    benchmark::DoNotOptimize(img.rgba.data());
  }
}
BENCHMARK(BM_DropShadow)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_StrokeCircle(benchmark::State& state) {
  Image img(256, 256);
  const Path circle = Path::Circle({128, 128}, 110);
  for (auto _ : state) {
    Painter p(img);
    p.Stroke(circle, 6, Paint::Solid({0.3f, 0.1f, 0, 1}));
    benchmark::DoNotOptimize(img.rgba.data());
  }
}
BENCHMARK(BM_StrokeCircle);

void BM_PaintCover(benchmark::State& state) {
  const std::string name = "scratch/theme" + std::to_string(state.range(0)) + "/cover";
  Sprites sprites;
  sprites.Get("scratch/theme" + std::to_string(state.range(0)) + "/symbol0");
  const ArtRecipe* recipe = Recipes().Find(name);
  if (!recipe) {
    state.SkipWithError("no cover recipe");
    return;
  }
  for (auto _ : state) {
    auto img = Recipes().Paint(*recipe, [&](std::string_view n) { return sprites.Get(n); });
    if (!img) state.SkipWithError("cover failed to paint");
    benchmark::DoNotOptimize(img);
  }
}
BENCHMARK(BM_PaintCover)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

void BM_PaintSprite(benchmark::State& state, const char* name) {
  Sprites warm;
  warm.Get(name);  // everything it draws from other sprites is ready
  const ArtRecipe* recipe = Recipes().Find(name);
  if (!recipe) {
    state.SkipWithError("no recipe");
    return;
  }
  for (auto _ : state) {
    auto img = Recipes().Paint(*recipe, [&](std::string_view n) { return warm.Get(n); });
    benchmark::DoNotOptimize(img);
  }
}
BENCHMARK_CAPTURE(BM_PaintSprite, button, "ui/button_green")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintSprite, coin_icon, "icon/coin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintSprite, scratch_card, "scratch/theme1/card")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintSprite, slot_machine, "slot/machine")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintSprite, main_background, "bg/main")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintSprite, loading_background, "bg/loading")->Unit(benchmark::kMillisecond);

void BM_PaintEverySprite(benchmark::State& state) {
  for (auto _ : state) {
    Sprites all;
    for (const auto& name : Recipes().Names()) all.Get(name);
    benchmark::DoNotOptimize(all.done.size());
  }
}
BENCHMARK(BM_PaintEverySprite)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same set through the sprite library: all painted ahead, then asked for in name order, the
// caller waiting only for what the workers have not finished. longest_find_ms is the caller's
// longest single wait (or paint, for a job it took over before a worker did).
void BM_PaintEverySpriteAhead(benchmark::State& state) {
  Runtime runtime;
  runtime.Get<Log>().SetEchoErrors(false);
  const std::string assets = std::filesystem::path(ArtFolder()).parent_path().string();
  double longest = 0;
  for (auto _ : state) {
    SpriteLibrary sprites(runtime, assets);
    const std::vector<std::string> names = sprites.Names();
    sprites.PaintAhead(names);
    for (const std::string& name : names) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(sprites.Find(name));
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      longest = std::max(longest, took.count());
    }
  }
  state.counters["longest_find_ms"] = longest;
}
BENCHMARK(BM_PaintEverySpriteAhead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace glorvin
