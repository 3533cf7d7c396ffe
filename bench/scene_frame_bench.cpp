// Cost of one frame of a full screen drawn offscreen, at 1080 x 1920 and 540 x 960:
//   idle: nothing changed, so the renderer builds its list, finds it equal and draws nothing;
//   busy: a screen of list rows (panel, icon, two texts, a button) under a dialog bouncing in, so
//         every frame changes and is drawn, as dirty rects around the dialog (at 1080 x 1920
//         about 7 ms here, where drawing every frame whole took 15 to 23 ms);
//   full: the same frames each drawn whole, as after a resize or an expose;
//   clear: the renderer's clear of the whole target against a memset of the same bytes.
// The frame budget is 33.3 ms (30 frames per second).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "anim/Ease.h"
#include "art/SpriteLibrary.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/widgets/Button.h"

namespace glorvin {
namespace {

// A rounded, soft-edged card: opaque inside, fading alpha at the rim, like the game's panels.
ImagePtr Card(int w, int h, uint8_t r, uint8_t g, uint8_t b, int radius) {
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float dx = std::max({0.0f, radius - x - 0.5f, x + 0.5f - (w - radius)});
      const float dy = std::max({0.0f, radius - y - 0.5f, y + 0.5f - (h - radius)});
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(radius - d, 0.0f, 1.0f);
      uint8_t* p = image->Pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = static_cast<uint8_t>(a * 255);
    }
  }
  return image;
}

ImagePtr Gradient(int w, int h) {
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image->Pixel(x, y);
      p[0] = static_cast<uint8_t>(60 + 100 * y / h), p[1] = 40, p[2] = static_cast<uint8_t>(160 - 60 * y / h),
      p[3] = 255;
    }
  }
  return image;
}

struct Screen {
  explicit Screen(int width, int height) {
    runtime.Install<Clock>(std::make_unique<ManualClock>());
    runtime.Get<Log>().SetEchoErrors(false);
    target = std::make_unique<OffscreenTarget>(runtime, width, height);
    SpriteLibrary& sprites = runtime.Get<SpriteLibrary>();
    sprites.Register("bench/bg", Gradient(1080, 1920));
    sprites.Register("bench/row", Sprite{Card(200, 150, 250, 246, 235, 40), 56, 56, 56, 56});
    sprites.Register("bench/icon", Card(128, 128, 240, 190, 40, 64));
    sprites.Register("bench/button", Sprite{Card(240, 128, 60, 190, 70, 56), 60, 60, 56, 62});
    sprites.Register("bench/panel", Sprite{Card(240, 240, 255, 250, 240, 90), 90, 90, 90, 90});
  }

  Node& Image(Node& parent, const char* name, const char* sprite, Vec2 size, Vec2 pos, bool sliced) {
    Node& n = parent.CreateChild(name);
    auto& image = n.AddComponent<UIImage>();
    image.SetSprite(sprite);
    if (sliced) image.type = UIImage::Type::Sliced;
    n.SetSizeDelta(size);
    n.SetAnchoredPosition(pos);
    return n;
  }
  void Label(Node& parent, const std::string& text, int size, Vec2 box, Vec2 pos, TextAnchor anchor) {
    Node& n = parent.CreateChild("label");
    auto& t = n.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = anchor;
    t.color = {0.2f, 0.2f, 0.25f, 1};
    n.SetSizeDelta(box);
    n.SetAnchoredPosition(pos);
  }

  void BuildList() {
    Node& canvas = runtime.Get<Scene>().RootCanvas();
    Node& bg = Image(canvas, "bg", "bench/bg", {0, 0}, {0, 0}, false);
    bg.SetAnchors({0, 0}, {1, 1});
    for (int i = 0; i < 11; ++i) {
      Node& row = Image(canvas, "row", "bench/row", {1000, 150}, {0, 800 - i * 165.0f}, true);
      Image(row, "icon", "bench/icon", {120, 120}, {-410, 0}, false);
      Label(row, "Offer " + std::to_string(i + 1), 44, {500, 60}, {-60, 25}, TextAnchor::MiddleLeft);
      Label(row, "Watch a video for 500 coins", 30, {500, 50}, {-60, -30}, TextAnchor::MiddleLeft);
      Node& button = Image(row, "button", "bench/button", {220, 100}, {360, 0}, true);
      button.AddComponent<Button>();
      Label(button, "GET", 40, {200, 80}, {0, 0}, TextAnchor::MiddleCenter);
    }
  }

  void BuildDialog() {
    Node& canvas = runtime.Get<Scene>().RootCanvas();
    dialog = &Image(canvas, "dialog", "bench/panel", {860, 900}, {0, 0}, true);
    Label(*dialog, "Congratulations!", 72, {800, 100}, {0, 330}, TextAnchor::MiddleCenter);
    Label(*dialog, "You won 1,000 coins", 48, {800, 80}, {0, 150}, TextAnchor::MiddleCenter);
    Image(*dialog, "icon", "bench/icon", {256, 256}, {0, -50}, false);
    Node& ok = Image(*dialog, "ok", "bench/button", {480, 150}, {0, -320}, true);
    Label(ok, "Collect", 56, {400, 100}, {0, 0}, TextAnchor::MiddleCenter);
  }

  void Frame() {
    clock().Advance(1.0 / 30);
    runtime.Frame();
  }
  ManualClock& clock() { return static_cast<ManualClock&>(runtime.Get<Clock>()); }

  Runtime runtime;
  std::unique_ptr<OffscreenTarget> target;
  Node* dialog = nullptr;
};

void SetSizeArgs(benchmark::internal::Benchmark* b) {
  b->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);
}

void BM_IdleFrame(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  screen.BuildList();
  screen.BuildDialog();
  screen.Frame();
  const uint64_t drawnBefore = screen.target->Renderer().DrawnFrames();
  for (auto _ : state) screen.Frame();
  state.counters["drawn"] = static_cast<double>(screen.target->Renderer().DrawnFrames() - drawnBefore);
  state.counters["frames"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleFrame)->Apply(SetSizeArgs)->Unit(benchmark::kMicrosecond);

// The dialog bounces in over half a second, again and again; with `full` every frame is drawn
// whole, as after a resize or an expose.
void BounceFrames(benchmark::State& state, bool full) {
  Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  screen.BuildList();
  screen.BuildDialog();
  screen.Frame();
  int step = 0;
  for (auto _ : state) {
    const double t = (step++ % 15) / 14.0;
    const float s = static_cast<float>(0.7 + 0.3 * EaseValue(Ease::OutBounce, t, DEFAULT_OVERSHOOT, 0));
    screen.dialog->SetLocalScale({s, s, 1});
    if (full) screen.target->Renderer().Invalidate();
    screen.Frame();
  }
  state.counters["drawn"] = static_cast<double>(screen.target->Renderer().DrawnFrames());
  state.counters["partial"] = static_cast<double>(screen.target->Renderer().PartialFrames());
  state.counters["budget_ms"] = 1000.0 / 30;
}

void BM_BusyFrame(benchmark::State& state) { BounceFrames(state, false); }
BENCHMARK(BM_BusyFrame)->Apply(SetSizeArgs);

void BM_FullFrame(benchmark::State& state) { BounceFrames(state, true); }
BENCHMARK(BM_FullFrame)->Apply(SetSizeArgs);

void BM_Clear(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Screen screen(w, h);
  SdlRenderer& renderer = screen.target->Renderer();
  for (auto _ : state) {
    renderer.Clear();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(w) * h * 4);
}
BENCHMARK(BM_Clear)->Apply(SetSizeArgs)->Unit(benchmark::kMicrosecond);

// What SDL's own clear of a software target costs, for comparison.
void BM_SdlRenderClear(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(w) * h * 4);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlRenderClear)->Apply(SetSizeArgs)->Unit(benchmark::kMicrosecond);

void BM_MemsetSameBytes(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) * state.range(1) * 4;
  std::vector<uint8_t> buffer(bytes);
  for (auto _ : state) {
    std::memset(buffer.data(), 0, bytes);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemsetSameBytes)->Apply(SetSizeArgs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glorvin
