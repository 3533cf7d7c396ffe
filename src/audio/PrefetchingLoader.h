#pragma once
// A clip loader that starts rendering some clips on worker threads at once (the music, which
// takes a fifth of a second to synthesise), so the frame that first plays one does not stall.
// Asking for a prefetched path waits for its render if it is still running; every other path,
// and a prefetched one whose render failed, loads on the caller's thread as `onThread` does.
// `ahead` must be safe to call from another thread (ClipLibrary::Load is, without a log).

#include <string>
#include <vector>

#include "platform/Audio.h"

namespace glorvin {

AudioDevice::ClipLoader PrefetchingLoader(AudioDevice::ClipLoader onThread, AudioDevice::ClipLoader ahead,
                                          const std::vector<std::string>& paths);

}  // namespace glorvin
