#pragma once
// The few animations views run on their nodes, as tweens targeted at the node (KillTarget with
// the node's id stops them) that end quietly when the node or component goes away.

#include <cstdint>

#include "anim/Ease.h"
#include "anim/Tween.h"

namespace glorvin {

class CanvasGroup;
class Graphic;
class Node;

class ViewTweens {
 public:
  // Sets the uniform scale to `from` now and animates it to `to`.
  static Tween ScaleFrom(Node& node, float from, float to, double duration, Ease ease = DEFAULT_EASE);
  static Tween AnchoredYTo(Node& node, float y, double duration, Ease ease = DEFAULT_EASE);
  static Tween AnchoredXTo(Node& node, float x, double duration, Ease ease = DEFAULT_EASE);
  static Tween AlphaTo(CanvasGroup& group, float alpha, double duration, Ease ease = DEFAULT_EASE);
  // Sets the graphic's alpha to `from` now and animates it to `to`.
  static Tween AlphaFrom(Graphic& graphic, float from, float to, double duration, Ease ease = DEFAULT_EASE);
  // Stops the tweens of the node (not completing them).
  static void Kill(const Node& node);
};

}  // namespace glorvin
