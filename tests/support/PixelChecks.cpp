#include "support/PixelChecks.h"

#include <cstdint>
#include <set>

namespace glorvin::test {

size_t DistinctColours(const Image& image, int step) {
  std::set<uint32_t> colours;
  for (int y = 0; y < image.height; y += step) {
    for (int x = 0; x < image.width; x += step) {
      const uint8_t* p = image.Pixel(x, y);
      colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
  }
  return colours.size();
}

}  // namespace glorvin::test
