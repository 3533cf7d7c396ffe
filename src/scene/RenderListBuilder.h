#pragma once
// Describes the scene as a render list for the screen's current window: lays the tree out, walks
// it in drawing order (DrawOrder) and turns each image, raw image, text and sprite into commands.
// The scene hands every renderer its frame through this (FrameSource). A turned subtree of more
// than one graphic is described as a layer (see RenderList), drawn upright once when it begins to
// turn and shown turned, moved and scaled with its root while its pictures, texts and colours stay.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/Affine.h"
#include "render/RenderList.h"
#include "scene/DrawOrder.h"

namespace glorvin {

class Node;
class Scene;

// A turned subtree's layer, kept while it turns.
struct TurnedLayer {
  // Frames a layer is kept at most before it is drawn again from the subtree as it is now.
  static constexpr int MAX_AGE = 60;
  RenderList layer;
  uint64_t signature = 0;      // the layer's
  uint64_t lastSignature = 0;  // the subtree's at the last frame
  bool changedLast = false;    // whether it had changed then
  int age = 0;
  Affine fromRoot;  // the root's space to the layer's pixels
  bool seen = false;
};

class RenderListBuilder {
 public:
  void Build(Scene& scene, RenderList& list);
  // Off, every graphic is drawn by itself, turned subtrees too: what their layers stand for.
  void SetTurnedLayers(bool on) { turnedLayers_ = on; }

 private:
  std::vector<DrawOrderItem> order_;
  std::unordered_map<const Node*, TurnedLayer> turned_;
  bool turnedLayers_ = true;
};

}  // namespace glorvin
