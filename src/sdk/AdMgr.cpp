#include "sdk/AdMgr.h"

#include <utility>

#include "base/Runtime.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {

AdMgr::AdMgr(Runtime& runtime) : controller_(runtime.Get<Controller>()) {}

AdMgr& AdMgr::Instance() { return Runtime::Current().Get<AdMgr>(); }

namespace {
const char* AutoText(bool isAuto) { return isAuto ? "auto" : "noauto"; }
}  // namespace

void AdMgr::setOfferWallUserID(const std::string& userId) {
  controller_.CallSdk(native_method::SET_OFFER_WALL_USER_ID, {userId});
}

void AdMgr::ShowOfferWall(const std::string& sceneType, ADDelegate::DidShow didShow, ADDelegate::DidFail didFail,
                          ADDelegate::DidHide didHide) {
  controller_.offerWallDidShow = std::move(didShow);
  controller_.offerWallDidFail = std::move(didFail);
  controller_.offerWallDidHide = std::move(didHide);
  controller_.CallSdk(native_method::SHOW_OFFER_WALL, {sceneType});
}

bool AdMgr::HasOfferWall() const { return controller_.HasSdk(); }

void AdMgr::autoPreloadVideo(bool isAuto) {
  controller_.CallSdk(native_method::AUTO_PRELOAD_VIDEO, {std::string(AutoText(isAuto))});
}
void AdMgr::autoPreloadIns(bool isAuto) {
  controller_.CallSdk(native_method::AUTO_PRELOAD_INS, {std::string(AutoText(isAuto))});
}

void AdMgr::preload() { controller_.CallSdk(native_method::PRELOAD); }
void AdMgr::preloadIns() { controller_.CallSdk(native_method::PRELOAD_INS); }
void AdMgr::preloadReward() { controller_.CallSdk(native_method::PRELOAD_REWARD); }
void AdMgr::preloadNative() { controller_.CallSdk(native_method::PRELOAD_NATIVE_AD); }
void AdMgr::preloadBanner() { controller_.CallSdk(native_method::PRELOAD_BANNER); }

int32_t AdMgr::getRewardedCount() { return controller_.CallSdkInt(native_method::GET_REWARDED_COUNT, {}, 0); }
int32_t AdMgr::getInterstitialCount() { return controller_.CallSdkInt(native_method::GET_INTERSTITIAL_COUNT, {}, 0); }
int32_t AdMgr::getNativeCount() { return controller_.CallSdkInt(native_method::GET_NATIVE_COUNT, {}, 0); }
int32_t AdMgr::getBannerCount() { return controller_.CallSdkInt(native_method::GET_BANNER_COUNT, {}, 0); }

int32_t AdMgr::getRewardedCountBySource(const std::string& adSource) {
  return controller_.CallSdkInt(native_method::GET_REWARDED_COUNT_BY_SOURCE, {adSource}, 0);
}
int32_t AdMgr::getInterstitialCountBySource(const std::string& adSource) {
  return controller_.CallSdkInt(native_method::GET_INTERSTITIAL_COUNT_BY_SOURCE, {adSource}, 0);
}
int32_t AdMgr::getNativeCountBySource(const std::string& adSource) {
  return controller_.CallSdkInt(native_method::GET_NATIVE_COUNT_BY_SOURCE, {adSource}, 0);
}
int32_t AdMgr::getBannerCountBySource(const std::string& adSource) {
  return controller_.CallSdkInt(native_method::GET_BANNER_COUNT_BY_SOURCE, {adSource}, 0);
}

}  // namespace glorvin
