#pragma once
// Banners: position 1 is the top of the screen, 0 the bottom; distance from that edge in pixels.

#include <cstdint>
#include <string>

#include "sdk/bridge/ADDelegate.h"

namespace glorvin {

class Controller;
class Runtime;

class BannerAd {
 public:
  static constexpr int32_t POSITION_TOP = 1;
  static constexpr int32_t POSITION_BOTTOM = 0;

  explicit BannerAd(Runtime& runtime);
  static BannerAd& Instance();

  void showBannerAd(const std::string& sceneType, int32_t position, int32_t distance, ADDelegate::DidShow didShow,
                    ADDelegate::DidFail didFail);
  void showBannerAdOnTop(const std::string& sceneType, int32_t distance, ADDelegate::DidShow didShow,
                         ADDelegate::DidFail didFail);
  void showBannerAdOnBottom(const std::string& sceneType, int32_t distance, ADDelegate::DidShow didShow,
                            ADDelegate::DidFail didFail);
  void dismissBannerAd();

 private:
  Controller& controller_;
};

}  // namespace glorvin
