#include "platform/sdl/OffscreenTarget.h"

#include "base/Runtime.h"
#include "platform/Screen.h"

namespace glorvin {

OffscreenTarget::OffscreenTarget(Runtime& runtime, int width, int height)
    : screen_(runtime.Get<Screen>()), width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("cannot make an offscreen target: ") + SDL_GetError();
    return;
  }
  screen_.SetWindowSize(width, height);
  sdl_ = std::make_unique<SdlRenderer>(runtime, renderer_, [surface = surface_] { return surface; });
  stage_ = runtime.OnFrame(FrameStage::Render, [this] { Render(); });
}

OffscreenTarget::~OffscreenTarget() {
  stage_.Disconnect();
  sdl_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenTarget::Render() { return sdl_ && sdl_->Render(); }

}  // namespace glorvin
