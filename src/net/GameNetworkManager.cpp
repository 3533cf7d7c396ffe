#include "net/GameNetworkManager.h"

#include "async/Scheduler.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/Configuration.h"
#include "core/Util.h"
#include "net/AdInventory.h"
#include "net/Analytics.h"
#include "net/DataScript.h"
#include "net/EncryptionHelper.h"
#include "net/GameServerEvents.h"
#include "net/NetworkManager.h"
#include "net/StrategyVersions.h"
#include "platform/HttpClient.h"

namespace glorvin {

GameNetworkManager::GameNetworkManager(Runtime& runtime)
    : runtime_(runtime), log_(runtime.Get<Log>()), account_(runtime.Get<AccountEvents>()) {
  const Configuration& config = runtime.Get<Configuration>();
  URL = config.Text("game_url");
  key_ = config.Text("aes_key");
  iv_ = config.Text("aes_iv");
  const int64_t timeout = config.Int("game_timeout_ms", TIMEOUT_MS);
  timeoutMs_ = timeout > 0 && timeout <= INT32_MAX ? static_cast<int>(timeout) : TIMEOUT_MS;
}

GameNetworkManager& GameNetworkManager::Instance() { return Runtime::Current().Get<GameNetworkManager>(); }

void GameNetworkManager::LogBadReply(std::string_view api, std::string_view what) {
  log_.Error("Game server reply to " + std::string(api) + " rejected: " + std::string(what));
}

void GameNetworkManager::Defer(std::function<void()> work) {
  runtime_.Get<Scheduler>().CallNextFrame(std::move(work), lifetime_.Guard()).Detach();
}

GameServerRequest GameNetworkManager::CreateRequest(std::string_view gameCode,
                                                    std::optional<GameServerRequestExtends> extends) {
  const AppConfig& app = runtime_.Get<AppConfig>();
  GameServerRequest request;
  request.random = std::to_string(runtime_.Get<Clock>().UtcMilliseconds());
  request.gameCode = std::string(gameCode);
  if (const AdInventory* ads = runtime_.TryGet<AdInventory>()) {
    request.cachedInterstitial = ads->InterstitialCount();
    request.cachedVideo = ads->RewardedCount();
    request.cachedNative = ads->NativeCount();
  }
  GameServerBiz& biz = request.bizAction;
  biz.productversionname = app.VERSION_NAME;
  biz.productversioncode = AppConfig::VERSION_CODE;
  biz.channel = runtime_.Get<DataScript>().channel;
  if (app.baseRequestInfo) {
    const LoginRequestModel& device = *app.baseRequestInfo;
    biz.country_code_client = device.country;
    biz.white_list = device.gaid;
    biz.is_root = device.is_root;
    biz.is_agency = device.is_agency;
    biz.is_debug = device.is_debug;
    biz.is_vpn = device.is_vpn;
  } else {
    log_.Error("Game server request for " + std::string(gameCode) + " built before the login");
  }
  request.extensions = std::move(extends);
  return request;
}

void GameNetworkManager::Send(std::string_view method, std::string_view api, std::string body, bool wantsReply,
                              ReplyHandler handler) {
  const int64_t start = runtime_.Get<Clock>().UtcMilliseconds();
  const std::string where(api);
  HttpRequest request;
  request.method = std::string(method);
  request.url = URL + where;
  request.timeoutMs = timeoutMs_;
  const std::string sign = Util::md5(body);
  Result<std::string> sealed = EncryptionHelper::AESEncrypt(body, key_, iv_);
  if (!sealed) {
    log_.Error("Game server request to " + where + " not sent: " + sealed.ErrorText());
    Defer([handler = std::move(handler), error = sealed.ErrorText()] { handler(std::nullopt, error); });
    return;
  }
  request.body = std::move(*sealed);
  request.headers = {{"Content-Type", "application/json"},
                     {"Authorization", runtime_.Get<NetworkManager>().token_new},
                     {"sign", sign}};
  runtime_.Get<HttpClient>().Send(std::move(request), [this, guard = lifetime_.Guard(), where, start, wantsReply,
                                                       handler = std::move(handler)](HttpResponse response) {
    if (guard.expired()) return;
    if (!response.ok) {
      log_.Debug("Game server request to " + where + " failed: " + response.error);
      handler(std::nullopt, response.error);
      return;
    }
    if (Analytics* analytics = runtime_.TryGet<Analytics>()) {
      analytics->Track(NetworkManager::TransTimeEvent(runtime_.Get<Clock>().UtcMilliseconds() - start), {},
                       std::nullopt);
    }
    if (!wantsReply) return;
    Result<std::string> plain = EncryptionHelper::AESDecrypt(response.body, key_, iv_);
    if (!plain) {
      LogBadReply(where, plain.ErrorText());
      handler(std::nullopt, "Invalid reply from the game server");
      return;
    }
    handler(std::move(*plain), std::string());
  });
}

void GameNetworkManager::Preload(const GameServerData& data) {
  if (!data.ads) return;
  GameServerEvents& events = runtime_.Get<GameServerEvents>();
  if (data.ads->cache.video) events.onPreloadAsked.Emit(AdKind::Video);
  if (data.ads->cache.interstitial) events.onPreloadAsked.Emit(AdKind::Interstitial);
  if (data.ads->cache.natives) events.onPreloadAsked.Emit(AdKind::Native);
}

void GameNetworkManager::Fetch(Kind kind, std::string_view gameCode, std::optional<GameServerRequestExtends> extends,
                               FetchComplete fetchComplete) {
  const char* api = kind == Kind::Info ? API_GAME_INFO : kind == Kind::Reward ? API_GAME_REWARD : API_GAME_DOUBLE;
  Request<GameServerResponse>(
      CreateRequest(gameCode, std::move(extends)), api,
      [this, kind, api, code = std::string(gameCode), fetchComplete = std::move(fetchComplete)](
          bool ok, const std::string& msg, std::optional<GameServerResponse> reply) {
        if (ok && reply && !reply->data) {
          LogBadReply(api, "a success without data");
          SafeInvoke(log_, api, fetchComplete, false, -1, std::string("Invalid reply from the game server"),
                     std::optional<GameServerData>());
          return;
        }
        if (!ok || !reply) {
          SafeInvoke(log_, api, fetchComplete, false, reply ? reply->code : -1, msg, std::optional<GameServerData>());
          return;
        }
        const GameServerData& data = *reply->data;
        if (kind == Kind::Info) {
          runtime_.Get<StrategyVersions>().versionList[StrategyVersions::VersionIndexOfGame(code)] = data.versionId;
        }
        if (kind == Kind::Reward) runtime_.Get<DataScript>().showNative = data.ads && data.ads->actual.natives;
        if (kind != Kind::Double) Preload(data);
        SafeInvoke(log_, api, fetchComplete, true, 0, std::string(), reply->data);
      });
}

void GameNetworkManager::FetchGameInfo(std::string_view gameCode, FetchComplete fetchComplete) {
  Fetch(Kind::Info, gameCode, std::nullopt, std::move(fetchComplete));
}

void GameNetworkManager::FetchGameReward(std::string_view gameCode, FetchComplete fetchComplete,
                                         std::optional<GameServerRequestExtends> extends) {
  Fetch(Kind::Reward, gameCode, std::move(extends), std::move(fetchComplete));
}

void GameNetworkManager::FetchGameDoubleReward(std::string_view gameCode, FetchComplete fetchComplete) {
  Fetch(Kind::Double, gameCode, std::nullopt, std::move(fetchComplete));
}

void GameNetworkManager::StatAd(std::string_view gameCode, int32_t type, int32_t adAction) {
  GameServerRequest request = CreateRequest(gameCode, std::nullopt);
  request.stat = GameServerAdStat{type == AD_VIDEO ? 1 : 0, type == AD_INS ? 1 : 0, adAction};
  Request<BaseResponse>(request, API_GAME_AD, nullptr);
}

}  // namespace glorvin
