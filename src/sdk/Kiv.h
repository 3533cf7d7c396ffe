#pragma once
// The facade of the native monetisation SDK: starts it, shows toasts and owns the service
// components that every caller reaches through it (Kiv::RewardVideoAd().Show(...),
// Kiv::EventTracker().Track(...)). The static calls reach the current runtime, whose services
// the components and the native controller (Controller) are; making the facade makes them all.
//
// Without the native SDK (desktop) every call takes its fallback: counts are 0, a reward video
// rewards at once, the scratch and configuration services answer with fixed sample documents, and
// a toast is shown in the game window.

#include <memory>
#include <string>

#include "sdk/AdMgr.h"
#include "sdk/BannerAd.h"
#include "sdk/EventTracker.h"
#include "sdk/ImpMgr.h"
#include "sdk/InterstitialAd.h"
#include "sdk/KivConfig.h"
#include "sdk/MoneyUtils.h"
#include "sdk/NativeAd.h"
#include "sdk/RewardVideoAd.h"
#include "sdk/ScratchUtils.h"
#include "sdk/TaskMgr.h"
#include "sdk/UserMgr.h"

namespace glorvin {

class Controller;
class ExceptionHandler;
class Log;
class Runtime;

class Kiv {
 public:
  static constexpr const char* VERSION = "1.5.8";
  // The platform version handed to the SDK as the last start-up text.
  static const char* PlatformVersion();

  explicit Kiv(Runtime& runtime);
  ~Kiv();
  Kiv(const Kiv&) = delete;
  Kiv& operator=(const Kiv&) = delete;
  static Kiv& Instance();

  static const char* Version() { return VERSION; }
  static bool isInitialized();
  // Starts the SDK once; later calls do nothing.
  static void Init(const KivConfig& config);
  static void Init(const std::string& appKey, const std::string& insAdUnitId, const std::string& videoAdUnitId,
                   const std::string& nativeAdUnitId, const std::string& offerWallUnitId,
                   const std::string& bannerUnitId, const std::string& tcashKey, const std::string& adNetworkGameId,
                   const std::string& vungleKey, const std::string& ironSourceKey, const std::string& chartBoostAppId,
                   const std::string& chartBoostAppSignature, const std::string& inmobiAccountId,
                   const std::string& tapjoyKey, const std::string& mintegralId, const std::string& mintegralKey,
                   const std::string& adColonyId, const std::string& fyberId, const std::string& fyberOfferWallId,
                   const std::string& fyberToken, const std::string& abTestUrl, const std::string& abTestKey,
                   const std::string& abTestSecret, bool autoPreloadIns, bool autoPreloadVideo, bool isWithLog);
  // The game's one-line notice.
  static void ShowToast(const std::string& msg);

  static glorvin::RewardVideoAd& RewardVideoAd();
  static glorvin::InterstitialAd& InterstitialAd();
  static glorvin::NativeAd& NativeAd();
  static glorvin::BannerAd& BannerAd();
  static glorvin::AdMgr& AdMgr();
  static glorvin::EventTracker& EventTracker();
  static glorvin::UserMgr& UserMgr();
  static glorvin::MoneyUtils& MoneyUtils();
  static glorvin::ScratchUtils& ScratchUtils();
  static glorvin::TaskMgr& TaskMgr();
  static glorvin::ImpMgr& ImpMgr();

  // The instance forms of the static calls above.
  bool initialized() const { return initialized_; }
  void Start(const KivConfig& config);
  void Toast(const std::string& msg);

 private:
  Runtime& runtime_;
  Log& log_;
  Controller& controller_;
  std::unique_ptr<ExceptionHandler> exceptionHandler_;
  bool initialized_ = false;
};

}  // namespace glorvin
