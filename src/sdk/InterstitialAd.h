#pragma once
// Interstitials: shown after some rewards; nothing happens without the SDK.

#include <string>

#include "sdk/bridge/ADDelegate.h"

namespace glorvin {

class Controller;
class Runtime;

class InterstitialAd {
 public:
  explicit InterstitialAd(Runtime& runtime);
  static InterstitialAd& Instance();

  void Show(const std::string& sceneType, ADDelegate::DidFail didFail, ADDelegate::DidHide didHide);

 private:
  Controller& controller_;
};

}  // namespace glorvin
