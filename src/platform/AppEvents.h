#pragma once
// Notifications of the app's life that the window (or a script) delivers in the
// PlatformEvents stage: going to the background, returning, and the request to quit.

#include "base/Signal.h"

namespace glorvin {

struct AppEvents {
  Signal<> onBackground;
  Signal<> onReturn;
  Signal<> onQuit;
};

}  // namespace glorvin
