#pragma once
// The native advertisement under result pop-ups, placed in screen pixels.

#include <cstdint>
#include <string>

#include "sdk/bridge/ADDelegate.h"

namespace glorvin {

class Controller;
class Runtime;

class NativeAd {
 public:
  explicit NativeAd(Runtime& runtime);
  static NativeAd& Instance();

  void showNativeAd(const std::string& sceneType, int32_t x, int32_t y, int32_t with, ADDelegate::DidShow didShow,
                    ADDelegate::DidFail didFail);
  void dismissNativeAd();
  void PreloadNativeAd();

 private:
  Controller& controller_;
};

}  // namespace glorvin
