#pragma once
// Copies of small image trees made in code: a flight icon or a particle is made from a node set
// in the scene by copying its rect, transform and images (and those of its children).

namespace glorvin {

class Node;

class SceneCopy {
 public:
  // A new last child of `parent` looking like `source`: name, active flags, rect, scale,
  // rotation and UIImage settings (enabled or not), recursively. Other components are not copied.
  static Node& CopyImages(const Node& source, Node& parent);
};

}  // namespace glorvin
