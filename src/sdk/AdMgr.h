#pragma once
// The SDK's advertising housekeeping: the offer wall, preloads and the running counts of shown
// advertisements (0 without the SDK).

#include <cstdint>
#include <string>

#include "sdk/bridge/ADDelegate.h"

namespace glorvin {

class Controller;
class Runtime;

class AdMgr {
 public:
  explicit AdMgr(Runtime& runtime);
  static AdMgr& Instance();

  void setOfferWallUserID(const std::string& userId);
  void ShowOfferWall(const std::string& sceneType, ADDelegate::DidShow didShow, ADDelegate::DidFail didFail,
                     ADDelegate::DidHide didHide);
  // Whether there is a native SDK to show the offer wall; without one ShowOfferWall does nothing.
  bool HasOfferWall() const;

  void autoPreloadVideo(bool isAuto);
  void autoPreloadIns(bool isAuto);
  void preload();
  void preloadIns();
  void preloadReward();
  void preloadNative();
  void preloadBanner();

  int32_t getRewardedCount();
  int32_t getInterstitialCount();
  int32_t getNativeCount();
  int32_t getBannerCount();
  int32_t getRewardedCountBySource(const std::string& adSource);
  int32_t getInterstitialCountBySource(const std::string& adSource);
  int32_t getNativeCountBySource(const std::string& adSource);
  int32_t getBannerCountBySource(const std::string& adSource);

 private:
  Controller& controller_;
};

}  // namespace glorvin
