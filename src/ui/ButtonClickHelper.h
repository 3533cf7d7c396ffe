#pragma once
// How every screen wires its buttons: the handler plays the button click (AudioManager) and then
// calls back with the button's node. Handlers live as long as the listener on the button; give
// a guard (the view's Guard()) when the callback must end with something that may go first.

#include <memory>

#include "ui/VoidDelegate.h"

namespace glorvin {

class Node;

class ButtonClickHelper {
 public:
  // On the node's EventTriggerListener (which also takes its drags).
  static void AddClickEvent(Node* go, VoidDelegate callBack, std::weak_ptr<const void> guard = {});
  // On the node's PointerClickListener (clicks only).
  static void AddOnlyClickEvent(Node* go, VoidDelegate callBack, std::weak_ptr<const void> guard = {});
};

}  // namespace glorvin
