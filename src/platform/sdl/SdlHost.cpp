#include "platform/sdl/SdlHost.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

bool SdlHost::OnPath(const std::string& program, const std::string& path) {
  std::string_view rest = path;
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) {
      const std::string candidate = std::string(folder) + "/" + program;
      if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

bool SdlHost::OpenUrl(const std::string& url) {
#if defined(__linux__)
  const char* path = std::getenv("PATH");
  if (!OnPath("xdg-open", path ? path : "")) {
    runtime_.Get<Log>().Debug("No program opens links here (xdg-open is not on the PATH)");
    return false;
  }
#endif
  if (SDL_OpenURL(url.c_str()) != 0) {
    runtime_.Get<Log>().Error(std::string("Cannot open a link: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlHost::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  runtime_.Get<Log>().Error(std::string("Cannot use the clipboard: ") + SDL_GetError());
  return false;
}

std::string SdlHost::GetClipboardText() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void SdlHost::Quit() { runtime_.RequestQuit(); }

}  // namespace glorvin
