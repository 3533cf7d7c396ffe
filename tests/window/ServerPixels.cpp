#include "ServerPixels.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace glorvin::test {

bool ReadServerPixels(SDL_Window* window, int& width, int& height, std::vector<uint8_t>& rgba) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  XSync(display, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return false;
  XImage* shot =
      XGetImage(display, info.info.x11.window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!shot) return false;
  width = attributes.width, height = attributes.height;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned long p = XGetPixel(shot, x, y);
      uint8_t* q = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
      q[0] = static_cast<uint8_t>(p >> 16), q[1] = static_cast<uint8_t>(p >> 8), q[2] = static_cast<uint8_t>(p);
      q[3] = 255;
    }
  }
  XDestroyImage(shot);
  return true;
}

}  // namespace glorvin::test
