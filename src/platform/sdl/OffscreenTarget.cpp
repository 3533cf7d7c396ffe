#include "platform/sdl/OffscreenTarget.h"

#include "base/Runtime.h"
#include "platform/Screen.h"

namespace glorvin {

OffscreenTarget::OffscreenTarget(Runtime& runtime, int width, int height, uint32_t pixelFormat)
    : screen_(runtime.Get<Screen>()), width_(width), height_(height) {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixelFormat));
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) {
    error_ = std::string("cannot make an offscreen target: ") + SDL_GetError();
    return;
  }
  screen_.SetWindowSize(width, height);
  sdl_ = std::make_unique<SdlRenderer>(runtime, renderer_.get(), [surface = surface_.get()] { return surface; });
  stage_ = runtime.OnFrame(FrameStage::Render, [this] { Render(); });
}

bool OffscreenTarget::Render() { return sdl_ && sdl_->Render(); }

}  // namespace glorvin
