#pragma once
// What the X server holds for a window: the pixels a player sees, as opposed to the client's own
// surface, which holds every frame drawn whether it was presented or not.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace glorvin::test {

// RGBA rows of the window's pixels on the server; false when they cannot be read (not X11).
bool ReadServerPixels(SDL_Window* window, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace glorvin::test
