#include "platform/sdl/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace glorvin {

void SdlRelease::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlRelease::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlRelease::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlRelease::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlRelease::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }

}  // namespace glorvin
