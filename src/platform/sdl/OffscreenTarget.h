#pragma once
// Headless drawing: SDL's software renderer on a surface of a chosen size, no window. It draws
// the same pixels as the window (which uses the same renderer), so headless runs and tests see
// what a player sees. It draws in FrameStage::Render; any frame can be read back or saved as PNG.
// The surface is ARGB8888 unless told; SDL_PIXELFORMAT_RGB888 is the window's own surface format,
// for which SDL picks other blitters, so a benchmark of what the window draws uses that.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/Result.h"
#include "base/Signal.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"
#include "render/Image.h"

namespace glorvin {

class Runtime;
class Screen;

class OffscreenTarget {
 public:
  OffscreenTarget(Runtime& runtime, int width, int height, uint32_t pixelFormat = SDL_PIXELFORMAT_ARGB8888);
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  const std::string& ErrorText() const { return error_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // What the Render stage runs: draws if anything changed; true when it drew.
  bool Render();
  SdlRenderer& Renderer() { return *sdl_; }
  Result<Image> ReadPixels() { return sdl_->ReadPixels(); }
  Result<void> SaveScreenshot(const std::string& pngPath) { return sdl_->SaveScreenshot(pngPath); }

 private:
  Screen& screen_;
  int width_;
  int height_;
  // Each is used by those declared after it, which go first: the stage, then down to the surface.
  SdlOwned<SDL_Surface> surface_;
  SdlOwned<SDL_Renderer> renderer_;
  std::unique_ptr<SdlRenderer> sdl_;
  std::string error_;
  Connection stage_;
};

}  // namespace glorvin
