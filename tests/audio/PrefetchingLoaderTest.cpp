/*
 * Checks that clips named up front are rendered on other threads, handed out once from there, and
 * otherwise loaded through the caller's own loader. The lambdas passed in record what ran and
 * where, so the lists they fill show which route each request took. Another test checks that
 * destroying the loader waits for a render in progress.
 */
#include "audio/PrefetchingLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace glorvin::test {
namespace {

ClipPtr Clip(std::string_view path) {
  return std::make_shared<AudioClip>(std::string(path), 100, 1, std::vector<int16_t>(10, 0));
}

TEST(PrefetchingLoader, PrefetchedClipsComeFromTheirRenderOnceAndOthersLoadOnTheCallersThread) {
  std::mutex mutex;
  std::vector<std::thread::id> aheadThreads;
  std::vector<std::string> onThread;
  std::atomic<int> rendered{0};
  auto loader = PrefetchingLoader(
      [&](std::string_view path) {
        // No lock here, unlike in the render below: this loader is expected to run on the test's
        // own thread.
        onThread.emplace_back(path);
        return Clip(path);
      },
      [&](std::string_view path) -> ClipPtr {
        // Long enough for the first request to arrive while the render is still going.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(mutex);
        aheadThreads.push_back(std::this_thread::get_id());
        ++rendered;
        return path == "Audio/broken" ? nullptr : Clip(path);
      },
      {"Audio/main_bg", "Audio/broken", "Audio/main_bg"});

  // Asked for while its render runs: the caller waits for that render, not a second one.
  ClipPtr music = loader("Audio/main_bg");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Path(), "Audio/main_bg");
  EXPECT_TRUE(onThread.empty());
  // A failed render falls back to the caller's loader; so do other paths and later requests.
  EXPECT_NE(loader("Audio/broken"), nullptr);
  EXPECT_NE(loader("Audio/ding"), nullptr);
  EXPECT_NE(loader("Audio/main_bg"), nullptr);
  EXPECT_EQ(onThread, (std::vector<std::string>{"Audio/broken", "Audio/ding", "Audio/main_bg"}));
  EXPECT_EQ(rendered.load(), 2) << "one render per distinct path";
  std::lock_guard lock(mutex);
  for (const auto& id : aheadThreads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(PrefetchingLoader, ALoaderDroppedWhileRenderingWaitsForItsRenders) {
  std::atomic<bool> finished{false};
  {
    auto loader = PrefetchingLoader(nullptr,
                                    [&](std::string_view path) {
                                      std::this_thread::sleep_for(std::chrono::milliseconds(30));
                                      // Set after the sleep, so it would still be false after the
                                      // scope closes unless the loader's destructor waits; the
                                      // render also uses locals by reference, which must outlive
                                      // it.
                                      finished = true;
                                      return Clip(path);
                                    },
                                    {"Audio/main_bg"});
  }
  EXPECT_TRUE(finished.load());
}

}  // namespace
}  // namespace glorvin::test
