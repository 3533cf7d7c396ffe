#pragma once
// Takes sprites into use a few per frame: those of LazyImages from the second frame they are
// there in, the shown ones first, then sprites asked for by name ahead of the screens that will
// show them. The sprite library paints them on its workers from the moment they are queued; a
// frame only collects the finished pixels (and waits for, or paints, one that is not done). The
// pace is the frames', never the workers', so which sprite is in use in which frame does not
// depend on the machine. Sprites are taken only while no request is out (or once the work has
// waited long enough), so that the first frame is quick and a frame that paints never holds back
// an answer from the network. A runtime service.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "base/Signal.h"

namespace glorvin {

class LazyImage;
class Node;
class Runtime;

class SpriteWarmUp {
 public:
  // Sprites taken into use in one frame at most (painting a background here takes about 20 ms,
  // when the workers have not got to it yet).
  static constexpr int PER_FRAME = 2;
  // A sprite asked for by name with at least this many pixels is painted in a frame of its own.
  static constexpr int LARGE_PIXELS = 500 * 1000;
  // Frames the work waits for the network to go quiet before it is done anyway.
  static constexpr int MAX_WAIT_FRAMES = 15;

  explicit SpriteWarmUp(Runtime& runtime);

  void Add(LazyImage& image);
  // Takes these sprites of the sprite library into use over the next frames, in this order,
  // after the LazyImages waiting; names painted already are skipped. Their painting starts now.
  void Prefetch(const std::vector<std::string>& names);
  // One frame's share of the work (its frame stage runs it).
  void Step();
  // Paints now the shown LazyImages under `root`, so that a screen's first frame shows its own
  // art (the start-up screen's); the rest stays queued.
  void PaintShown(const Node& root);
  // LazyImages not painted yet.
  size_t Pending() const;
  size_t PendingPrefetch() const { return names_.size(); }

  bool IsPainted(std::string_view sprite) const { return painted_.find(sprite) != painted_.end(); }
  void MarkPainted(const std::string& sprite) { painted_.insert(sprite); }

  // The sprites the template at `path` names (its templates' included), each once, in the
  // order the tree gives them.
  std::vector<std::string> SpritesOf(std::string_view path);

 private:
  bool IsLarge(const std::string& name);
  // Puts the workers' jobs in the order the frames will want them.
  void HurryWanted();

  Runtime& runtime_;
  std::vector<Ref<LazyImage>> queue_;
  std::vector<std::string> names_;
  std::set<std::string, std::less<>> painted_;
  int waited_ = 0;
  bool started_ = false;
  Connection stage_;
};

}  // namespace glorvin
