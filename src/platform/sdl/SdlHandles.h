#pragma once
// Owners of SDL handles: SdlOwned<SDL_Texture> and the like are unique_ptrs whose deleter gives
// the handle back with SDL's own call, so a handle is released on every path and in the right
// order (members go in reverse of their declaration). SDL_ttf stays out of this header: its
// handle is only declared here.

#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;

namespace glorvin {

struct SdlRelease {
  void operator()(SDL_Window* window) const;
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Texture* texture) const;
  void operator()(SDL_Surface* surface) const;
  void operator()(_TTF_Font* font) const;
};

template <class T>
using SdlOwned = std::unique_ptr<T, SdlRelease>;

}  // namespace glorvin
