#include "sdk/NativeAd.h"

#include <utility>

#include "base/Runtime.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {

NativeAd::NativeAd(Runtime& runtime) : controller_(runtime.Get<Controller>()) {}

NativeAd& NativeAd::Instance() { return Runtime::Current().Get<NativeAd>(); }

void NativeAd::showNativeAd(const std::string& sceneType, int32_t x, int32_t y, int32_t with,
                            ADDelegate::DidShow didShow, ADDelegate::DidFail didFail) {
  controller_.nativeDidShow = std::move(didShow);
  controller_.nativeDidFail = std::move(didFail);
  controller_.CallSdk(native_method::SHOW_RECTANGLE_NATIVE, {sceneType, x, y, with});
}

void NativeAd::dismissNativeAd() { controller_.CallSdk(native_method::DISMISS_RECTANGLE_NATIVE); }

void NativeAd::PreloadNativeAd() { controller_.CallSdk(native_method::PRELOAD_NATIVE_AD); }

}  // namespace glorvin
