#include "sdk/InterstitialAd.h"

#include <utility>

#include "base/Runtime.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {

InterstitialAd::InterstitialAd(Runtime& runtime) : controller_(runtime.Get<Controller>()) {}

InterstitialAd& InterstitialAd::Instance() { return Runtime::Current().Get<InterstitialAd>(); }

void InterstitialAd::Show(const std::string& sceneType, ADDelegate::DidFail didFail, ADDelegate::DidHide didHide) {
  controller_.insDidFail = std::move(didFail);
  controller_.insDidHide = std::move(didHide);
  controller_.CallSdk(native_method::SHOW_INTERSTITIAL_AD, {sceneType});
}

}  // namespace glorvin
