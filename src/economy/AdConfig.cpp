#include "economy/AdConfig.h"

#include "base/Runtime.h"
#include "platform/Screen.h"

namespace glorvin {

AdConfig::AdConfig(Runtime& runtime) : runtime_(runtime) {
  const NativeSize size = NativeSizeFor(runtime.Get<Screen>().Dpi());
  nativeWidth = size.width;
  nativeHeight = size.height;
}

AdConfig& AdConfig::Instance() { return Runtime::Current().Get<AdConfig>(); }

AdConfig::NativeSize AdConfig::NativeSizeFor(float density) {
  if (!(density > 0)) density = BASELINE_DENSITY;
  return NativeSize{static_cast<int32_t>(density / 160 * 250), static_cast<int32_t>(density / 160 * 192)};
}

AdConfig::NativePlacement AdConfig::PlacementFor(NativeSize size, int32_t screenWidth, int32_t screenHeight) {
  return NativePlacement{static_cast<int32_t>((screenWidth - size.width) * 0.5), screenHeight - size.height - 50,
                         size.width};
}

AdConfig::NativePlacement AdConfig::StandardPlacement() const {
  const Vec2 screen = runtime_.Get<Screen>().Size();
  return PlacementFor(NativeSize{nativeWidth, nativeHeight}, static_cast<int32_t>(screen.x),
                      static_cast<int32_t>(screen.y));
}

}  // namespace glorvin
