#pragma once
// Registers the reward effects under the type names templates use: the flight manager, the two
// particle bursts and the four small scene animations.

namespace glorvin {

class ComponentRegistry;

class FxComponents {
 public:
  static void Register(ComponentRegistry& registry);
};

}  // namespace glorvin
