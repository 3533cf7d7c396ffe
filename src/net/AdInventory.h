#pragma once
// How many advertisements of each kind are ready in the SDK's cache; every game-server request
// reports them. The SDK layer installs it; without it (the desktop) every count is 0.

#include <cstdint>

namespace glorvin {

class AdInventory {
 public:
  virtual ~AdInventory() = default;
  virtual int32_t InterstitialCount() const = 0;
  virtual int32_t RewardedCount() const = 0;
  virtual int32_t NativeCount() const = 0;
};

}  // namespace glorvin
