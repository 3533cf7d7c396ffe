#include "sdk/Kiv.h"

#include "base/Log.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "sdk/ExceptionHandler.h"
#include "sdk/ToastPresenter.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"

#ifndef GLORVIN_VERSION
#define GLORVIN_VERSION "0.0.0"
#endif

namespace glorvin {

const char* Kiv::PlatformVersion() { return GLORVIN_VERSION; }

Kiv::Kiv(Runtime& runtime) : runtime_(runtime), log_(runtime.Get<Log>()), controller_(runtime.Get<Controller>()) {
  runtime.Get<glorvin::RewardVideoAd>();
  runtime.Get<glorvin::InterstitialAd>();
  runtime.Get<glorvin::NativeAd>();
  runtime.Get<glorvin::BannerAd>();
  runtime.Get<glorvin::AdMgr>();
  runtime.Get<glorvin::UserMgr>();
  runtime.Get<glorvin::MoneyUtils>();
  runtime.Get<glorvin::ScratchUtils>();
  runtime.Get<glorvin::TaskMgr>();
  runtime.Get<glorvin::ImpMgr>();
  exceptionHandler_ =
      std::make_unique<ExceptionHandler>(log_, runtime.Get<AppConfig>(), *this, runtime.Get<glorvin::EventTracker>());
}

Kiv::~Kiv() = default;

Kiv& Kiv::Instance() { return Runtime::Current().Get<Kiv>(); }

glorvin::RewardVideoAd& Kiv::RewardVideoAd() { return Runtime::Current().Get<glorvin::RewardVideoAd>(); }
glorvin::InterstitialAd& Kiv::InterstitialAd() { return Runtime::Current().Get<glorvin::InterstitialAd>(); }
glorvin::NativeAd& Kiv::NativeAd() { return Runtime::Current().Get<glorvin::NativeAd>(); }
glorvin::BannerAd& Kiv::BannerAd() { return Runtime::Current().Get<glorvin::BannerAd>(); }
glorvin::AdMgr& Kiv::AdMgr() { return Runtime::Current().Get<glorvin::AdMgr>(); }
glorvin::EventTracker& Kiv::EventTracker() { return Runtime::Current().Get<glorvin::EventTracker>(); }
glorvin::UserMgr& Kiv::UserMgr() { return Runtime::Current().Get<glorvin::UserMgr>(); }
glorvin::MoneyUtils& Kiv::MoneyUtils() { return Runtime::Current().Get<glorvin::MoneyUtils>(); }
glorvin::ScratchUtils& Kiv::ScratchUtils() { return Runtime::Current().Get<glorvin::ScratchUtils>(); }
glorvin::TaskMgr& Kiv::TaskMgr() { return Runtime::Current().Get<glorvin::TaskMgr>(); }
glorvin::ImpMgr& Kiv::ImpMgr() { return Runtime::Current().Get<glorvin::ImpMgr>(); }

bool Kiv::isInitialized() { return Instance().initialized(); }

void Kiv::Init(const KivConfig& config) { Instance().Start(config); }

void Kiv::Init(const std::string& appKey, const std::string& insAdUnitId, const std::string& videoAdUnitId,
               const std::string& nativeAdUnitId, const std::string& offerWallUnitId, const std::string& bannerUnitId,
               const std::string& tcashKey, const std::string& adNetworkGameId, const std::string& vungleKey,
               const std::string& ironSourceKey, const std::string& chartBoostAppId,
               const std::string& chartBoostAppSignature, const std::string& inmobiAccountId,
               const std::string& tapjoyKey, const std::string& mintegralId, const std::string& mintegralKey,
               const std::string& adColonyId, const std::string& fyberId, const std::string& fyberOfferWallId,
               const std::string& fyberToken, const std::string& abTestUrl, const std::string& abTestKey,
               const std::string& abTestSecret, bool autoPreloadIns, bool autoPreloadVideo, bool isWithLog) {
  KivConfig config;
  config.appKey = appKey;
  config.insAdUnitId = insAdUnitId;
  config.videoAdUnitId = videoAdUnitId;
  config.nativeAdUnitId = nativeAdUnitId;
  config.offerWallUnitId = offerWallUnitId;
  config.bannerUnitId = bannerUnitId;
  config.tcashKey = tcashKey;
  config.adNetworkGameId = adNetworkGameId;
  config.vungleKey = vungleKey;
  config.ironSourceKey = ironSourceKey;
  config.chartBoostAppId = chartBoostAppId;
  config.chartBoostAppSignature = chartBoostAppSignature;
  config.inmobiAccountId = inmobiAccountId;
  config.tapjoyKey = tapjoyKey;
  config.mintegralId = mintegralId;
  config.mintegralKey = mintegralKey;
  config.adColonyId = adColonyId;
  config.fyberId = fyberId;
  config.fyberOfferWallId = fyberOfferWallId;
  config.fyberToken = fyberToken;
  config.abTestUrl = abTestUrl;
  config.abTestKey = abTestKey;
  config.abTestSecret = abTestSecret;
  config.autoPreloadIns = autoPreloadIns;
  config.autoPreloadVideo = autoPreloadVideo;
  config.isWithLog = isWithLog;
  Init(config);
}

void Kiv::ShowToast(const std::string& msg) { Instance().Toast(msg); }

void Kiv::Start(const KivConfig& config) {
  if (initialized_) return;
  initialized_ = true;
  log_.Debug("Kiv SDK begin init");
  if (!controller_.HasSdk()) return;
  NativeArgs args;
  for (std::string& text : config.Texts()) args.emplace_back(std::move(text));
  args.emplace_back(std::string(config.autoPreloadIns ? "preload" : "noPreload"));
  args.emplace_back(std::string(config.autoPreloadVideo ? "preload" : "noPreload"));
  args.emplace_back(std::string(config.isWithLog ? "openLog" : ""));
  args.emplace_back(std::string(PlatformVersion()));
  controller_.CallSdk(native_method::INIT_SDK, args);
}

void Kiv::Toast(const std::string& msg) {
  if (controller_.HasSdk()) {
    controller_.CallSdk(native_method::SHOW_TOAST, {msg});
    return;
  }
  log_.Debug("Toast: " + msg);
  // A game with a view layer shows it in its window (the view layer gives the presenter); a run
  // without one (a server test) only logs it.
  if (ToastPresenter* presenter = runtime_.TryGet<ToastPresenter>()) presenter->Show(msg);
}

}  // namespace glorvin
