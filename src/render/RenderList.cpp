#include "render/RenderList.h"

#include <algorithm>
#include <cstring>

namespace glorvin {

void RenderList::Clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
  strings.clear();
  images.clear();
  masks.clear();
  layers.clear();
}

bool RenderList::SameAs(const RenderList& other) const {
  return windowWidth == other.windowWidth && windowHeight == other.windowHeight && commands == other.commands &&
         vertices == other.vertices && indices == other.indices && strings == other.strings &&
         std::equal(layers.begin(), layers.end(), other.layers.begin(), other.layers.end(),
                    [](const RenderList& p, const RenderList& q) { return p.SameAs(q); });
}

uint64_t HashMask(const RasterMask& mask) {
  uint64_t h =
      1469598103934665603ull ^ (static_cast<uint64_t>(mask.Width()) << 32 | static_cast<uint32_t>(mask.Height()));
  const auto& data = mask.Data();
  const size_t words = data.size() / 8;
  for (size_t i = 0; i < words; ++i) {
    uint64_t w;
    std::memcpy(&w, data.data() + i * 8, 8);
    h = (h ^ w) * 1099511628211ull;
    h ^= h >> 29;
  }
  for (size_t i = words * 8; i < data.size(); ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

}  // namespace glorvin
