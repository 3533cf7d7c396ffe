// When freed heap is handed back: once the caches fall a few MB from their high since the last
// hand-back, not at every small fall nor while they grow.

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/HeapGiveBack.h"

namespace glorvin {
namespace {

int trims = 0;
void CountTrim() { ++trims; }

TEST(HeapGiveBack, TrimsOnceTheCachesFallFarEnoughFromTheirHigh) {
  constexpr size_t MB = size_t{1} << 20;
  constexpr size_t DROP = HeapGiveBack::DROP_BYTES;
  struct Case {
    const char* what;
    std::vector<size_t> held;
    int trims;
  } cases[] = {
      {"growing", {0, 10 * MB, 40 * MB, 80 * MB}, 0},
      {"small falls", {40 * MB, 40 * MB - DROP / 2, 40 * MB, 40 * MB - DROP + 1}, 0},
      {"small falls adding up from the high", {40 * MB, 40 * MB - DROP / 2, 40 * MB - DROP}, 1},
      {"a screen closed", {40 * MB, 10 * MB, 10 * MB, 10 * MB}, 1},
      {"a fall measured from the level after a trim", {40 * MB, 10 * MB, 10 * MB - DROP / 2, 10 * MB - DROP}, 2},
      {"a fall after growing back", {40 * MB, 10 * MB, 30 * MB, 30 * MB - DROP}, 2},
  };
  for (const Case& c : cases) {
    trims = 0;
    HeapGiveBack giveBack(CountTrim);
    int told = 0;
    for (size_t held : c.held) told += giveBack.Note(held) ? 1 : 0;
    EXPECT_EQ(trims, c.trims) << c.what;
    EXPECT_EQ(told, trims) << c.what;
  }
}

}  // namespace
}  // namespace glorvin
