#pragma once
// Paints the sprites of LazyImages a few per frame from the second frame they are there in, the
// shown ones first, and only while no request is out (or once they have waited long enough), so
// that the first frame is quick and a frame that paints never holds back an answer from the
// network. A runtime service.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Signal.h"
#include "ui/ComponentRef.h"

namespace glorvin {

class LazyImage;
class Runtime;

class SpriteWarmUp {
 public:
  // Sprites painted in one frame at most (a background takes about 20 ms).
  static constexpr int PER_FRAME = 2;
  // Frames an image waits for the network to go quiet before it is painted anyway.
  static constexpr int MAX_WAIT_FRAMES = 15;

  explicit SpriteWarmUp(Runtime& runtime);

  void Add(LazyImage& image);
  // One frame's share of the work (its frame stage runs it).
  void Step();
  size_t Pending() const;

  bool IsPainted(std::string_view sprite) const { return painted_.find(sprite) != painted_.end(); }
  void MarkPainted(const std::string& sprite) { painted_.insert(sprite); }

 private:
  Runtime& runtime_;
  std::vector<ComponentRef<LazyImage>> queue_;
  std::set<std::string, std::less<>> painted_;
  int waited_ = 0;
  bool started_ = false;
  Connection stage_;
};

}  // namespace glorvin
