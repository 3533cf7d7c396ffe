#pragma once
// The wallet's panels and rows under the type names their templates use.

namespace glorvin {

class ComponentRegistry;

class WalletModule {
 public:
  static void RegisterComponents(ComponentRegistry& registry);
};

}  // namespace glorvin
