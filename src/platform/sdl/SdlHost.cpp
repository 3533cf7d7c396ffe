#include "platform/sdl/SdlHost.h"

#include <SDL.h>

#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

void SdlHost::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) runtime_.Get<Log>().Error(std::string("Cannot open a link: ") + SDL_GetError());
}

void SdlHost::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

std::string SdlHost::GetClipboardText() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void SdlHost::Quit() { runtime_.RequestQuit(); }

}  // namespace glorvin
