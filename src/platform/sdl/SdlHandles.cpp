/*
 * Frees SDL handles for their unique_ptr owners, which call a deleter only for a non-null pointer,
 * so an owner left empty by a failed creation reaches no release call here.
 */
#include "platform/sdl/SdlHandles.h"

#include "platform/sdl/LoadedLibraries.h"

#include <SDL.h>

namespace glorvin {

void SdlRelease::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlRelease::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlRelease::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlRelease::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
// A font exists only once SDL_ttf has loaded.
void SdlRelease::operator()(_TTF_Font* font) const { TtfLibrary::Get()->CloseFont(font); }

}  // namespace glorvin
