#pragma once
// The handler lists of the click plumbing: each handler takes the scene object the event was
// raised on, and handlers run in the order they were added.

#include <functional>

#include "base/Signal.h"

namespace glorvin {

class Node;

using VoidDelegate = std::function<void(Node&)>;
using VoidDelegateList = Signal<Node&>;

}  // namespace glorvin
