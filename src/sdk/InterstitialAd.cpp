#include "sdk/InterstitialAd.h"

#include <utility>

#include "platform/Runtime.h"
#include "sdk/Controller.h"
#include "sdk/NativeMethods.h"

namespace glorvin {

InterstitialAd::InterstitialAd(Runtime& runtime) : controller_(runtime.Get<Controller>()) {}

InterstitialAd& InterstitialAd::Instance() { return Runtime::Current().Get<InterstitialAd>(); }

void InterstitialAd::Show(const std::string& sceneType, ADDelegate::DidFail didFail, ADDelegate::DidHide didHide) {
  controller_.insDidFail = std::move(didFail);
  controller_.insDidHide = std::move(didHide);
  controller_.CallSdk(native_method::SHOW_INTERSTITIAL_AD, {sceneType});
}

}  // namespace glorvin
