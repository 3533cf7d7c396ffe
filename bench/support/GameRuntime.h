#pragma once
// The runtime every benchmark of a game screen starts from: a manual clock, in-memory settings, a
// quiet log and the shipped assets.

#include <memory>

#include "Launcher.h"
#include "art/SpriteLibrary.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "platform/MemorySettings.h"
#include "platform/Settings.h"
#include "scene/templates/TemplateLibrary.h"

namespace glorvin::bench {

inline void PrepareGameRuntime(Runtime& runtime) {
  runtime.Install<Clock>(std::make_unique<ManualClock>());
  runtime.Install<Settings>(std::make_unique<MemorySettings>());
  runtime.Get<Log>().SetEchoErrors(false);
  runtime.Get<SpriteLibrary>().SetAssetsFolder(AssetsFolder());
  runtime.Get<TemplateLibrary>().SetFolder(AssetsFolder());
}

}  // namespace glorvin::bench
