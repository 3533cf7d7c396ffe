#include "sdk/BannerAd.h"

#include <utility>

#include "base/Runtime.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {

BannerAd::BannerAd(Runtime& runtime) : controller_(runtime.Get<Controller>()) {}

BannerAd& BannerAd::Instance() { return Runtime::Current().Get<BannerAd>(); }

void BannerAd::showBannerAd(const std::string& sceneType, int32_t position, int32_t distance,
                            ADDelegate::DidShow didShow, ADDelegate::DidFail didFail) {
  controller_.bannerDidShow = std::move(didShow);
  controller_.bannerDidFail = std::move(didFail);
  controller_.CallSdk(native_method::SHOW_RECTANGLE_BANNER, {sceneType, position, distance});
}

void BannerAd::showBannerAdOnTop(const std::string& sceneType, int32_t distance, ADDelegate::DidShow didShow,
                                 ADDelegate::DidFail didFail) {
  showBannerAd(sceneType, POSITION_TOP, distance, std::move(didShow), std::move(didFail));
}

void BannerAd::showBannerAdOnBottom(const std::string& sceneType, int32_t distance, ADDelegate::DidShow didShow,
                                    ADDelegate::DidFail didFail) {
  showBannerAd(sceneType, POSITION_BOTTOM, distance, std::move(didShow), std::move(didFail));
}

void BannerAd::dismissBannerAd() { controller_.CallSdk(native_method::DISMISS_RECTANGLE_BANNER); }

}  // namespace glorvin
