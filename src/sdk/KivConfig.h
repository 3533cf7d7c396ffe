#pragma once
// The start-up parameters of the native SDK: keys, unit ids and the strategy gateway's address,
// all settings (see core/Configuration.h), plus three switches.

#include <string>
#include <vector>

namespace glorvin {

class Configuration;

struct KivConfig {
  std::string appKey;
  std::string insAdUnitId;
  std::string videoAdUnitId;
  std::string nativeAdUnitId;
  std::string offerWallUnitId;
  std::string bannerUnitId;
  std::string tcashKey;
  std::string adNetworkGameId;
  std::string vungleKey;
  std::string ironSourceKey;
  std::string chartBoostAppId;
  std::string chartBoostAppSignature;
  std::string inmobiAccountId;
  std::string tapjoyKey;
  std::string mintegralId;
  std::string mintegralKey;
  std::string adColonyId;
  std::string fyberId;
  std::string fyberOfferWallId;
  std::string fyberToken;
  std::string abTestUrl;
  std::string abTestKey;
  std::string abTestSecret;
  bool autoPreloadIns = true;
  bool autoPreloadVideo = true;
  bool isWithLog = false;

  // The 23 texts in the order the SDK's "initSdk" takes them.
  std::vector<std::string> Texts() const;

  // The texts from the sdk.* settings and the strategy gateway's settings (strategy_url,
  // ab_test_key, ab_test_secret); the switches keep their defaults.
  static KivConfig FromConfiguration(const Configuration& configuration);
};

}  // namespace glorvin
