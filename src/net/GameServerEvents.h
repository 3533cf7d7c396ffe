#pragma once
// What the game server's replies ask of the layers above the server layer: advertisements to
// have ready in the SDK's cache.

#include "base/Signal.h"

namespace glorvin {

enum class AdKind { Video, Interstitial, Native };

class GameServerEvents {
 public:
  // A reply's cache flags asked for one kind of advertisement to be loaded ahead.
  Signal<AdKind> onPreloadAsked;
};

}  // namespace glorvin
