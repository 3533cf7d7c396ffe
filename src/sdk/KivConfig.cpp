#include "sdk/KivConfig.h"

#include "core/Configuration.h"

namespace glorvin {

std::vector<std::string> KivConfig::Texts() const {
  return {appKey,           insAdUnitId,     videoAdUnitId, nativeAdUnitId, offerWallUnitId, bannerUnitId,
          tcashKey,         adNetworkGameId, vungleKey,     ironSourceKey,  chartBoostAppId, chartBoostAppSignature,
          inmobiAccountId,  tapjoyKey,       mintegralId,   mintegralKey,   adColonyId,      fyberId,
          fyberOfferWallId, fyberToken,      abTestUrl,     abTestKey,      abTestSecret};
}

KivConfig KivConfig::FromConfiguration(const Configuration& configuration) {
  KivConfig config;
  config.appKey = configuration.Text("sdk.app_key");
  config.insAdUnitId = configuration.Text("sdk.ins_ad_unit_id");
  config.videoAdUnitId = configuration.Text("sdk.video_ad_unit_id");
  config.nativeAdUnitId = configuration.Text("sdk.native_ad_unit_id");
  config.offerWallUnitId = configuration.Text("sdk.offer_wall_unit_id");
  config.bannerUnitId = configuration.Text("sdk.banner_unit_id");
  config.tcashKey = configuration.Text("sdk.tcash_key");
  config.adNetworkGameId = configuration.Text("sdk.ad_network_game_id");
  config.vungleKey = configuration.Text("sdk.vungle_key");
  config.ironSourceKey = configuration.Text("sdk.iron_source_key");
  config.chartBoostAppId = configuration.Text("sdk.chart_boost_app_id");
  config.chartBoostAppSignature = configuration.Text("sdk.chart_boost_app_signature");
  config.inmobiAccountId = configuration.Text("sdk.inmobi_account_id");
  config.tapjoyKey = configuration.Text("sdk.tapjoy_key");
  config.mintegralId = configuration.Text("sdk.mintegral_id");
  config.mintegralKey = configuration.Text("sdk.mintegral_key");
  config.adColonyId = configuration.Text("sdk.ad_colony_id");
  config.fyberId = configuration.Text("sdk.fyber_id");
  config.fyberOfferWallId = configuration.Text("sdk.fyber_offer_wall_id");
  config.fyberToken = configuration.Text("sdk.fyber_token");
  config.abTestUrl = configuration.Text("strategy_url");
  config.abTestKey = configuration.Text("ab_test_key");
  config.abTestSecret = configuration.Text("ab_test_secret");
  return config;
}

}  // namespace glorvin
