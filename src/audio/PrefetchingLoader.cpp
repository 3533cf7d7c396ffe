/*
 * Starts one asynchronous render per distinct path and returns a loader that hands out each result
 * once; later requests for that path go to `onThread`.
 */
#include "audio/PrefetchingLoader.h"

#include <future>
#include <map>
#include <memory>

namespace glorvin {

AudioDevice::ClipLoader PrefetchingLoader(AudioDevice::ClipLoader onThread, AudioDevice::ClipLoader ahead,
                                          const std::vector<std::string>& paths) {
  // Renders still running when the loader goes are waited for (a std::async future's end).
  auto renders = std::make_shared<std::map<std::string, std::future<ClipPtr>, std::less<>>>();
  for (const std::string& path : paths) {
    if (renders->count(path)) continue;
    renders->emplace(path, std::async(std::launch::async, [ahead, path] { return ahead(path); }));
  }
  return [onThread = std::move(onThread), renders](std::string_view path) -> ClipPtr {
    if (auto it = renders->find(path); it != renders->end()) {
      ClipPtr clip = it->second.get();
      // A future gives up its value only once, so the entry has to go.
      renders->erase(it);
      if (clip) return clip;
    }
    return onThread ? onThread(path) : nullptr;
  };
}

}  // namespace glorvin
