/*
 * Empties a frame's command list and compares two lists, descending into nested layers, so a
 * renderer can tell whether a frame differs from the last.
 */
#include "render/RenderList.h"

#include <algorithm>

namespace glorvin {

// The window size is left as it was.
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
  // The images and masks vectors are not compared: the commands carry their pointers, slots,
  // versions and hashes.
  return windowWidth == other.windowWidth && windowHeight == other.windowHeight && commands == other.commands &&
         vertices == other.vertices && indices == other.indices && strings == other.strings &&
         std::equal(layers.begin(), layers.end(), other.layers.begin(), other.layers.end(),
                    [](const RenderList& p, const RenderList& q) { return p.SameAs(q); });
}

uint64_t HashMask(const RasterMask& mask) { return mask.ContentHash(); }

}  // namespace glorvin
