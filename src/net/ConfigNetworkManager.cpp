#include "net/ConfigNetworkManager.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/Configuration.h"
#include "net/Analytics.h"
#include "net/BuiltInStrategies.h"
#include "net/DesktopDevice.h"
#include "net/SafeInvoke.h"
#include "net/StrategyEvents.h"
#include "net/StrategyVersions.h"
#include "platform/HttpClient.h"
#include "wire/Crypto.h"

namespace glorvin {

ConfigNetworkManager::ConfigNetworkManager(Runtime& runtime) : runtime_(runtime), log_(runtime.Get<Log>()) {
  const Configuration& config = runtime.Get<Configuration>();
  SERVER_URL = config.Text("strategy_url");
  abTestKey_ = config.Text("ab_test_key");
  abTestSecret_ = config.Text("ab_test_secret");
  baseAuthor = "Basic " + Base64Encode(abTestKey_ + ":" + abTestSecret_);
  // A gateway that takes the connection and never answers must not hold start-up for ever.
  const int64_t timeout = config.Int("strategy_timeout_ms", DEFAULT_TIMEOUT_MS);
  timeoutMs_ = timeout > 0 && timeout <= INT32_MAX ? static_cast<int>(timeout) : DEFAULT_TIMEOUT_MS;
}

ConfigNetworkManager& ConfigNetworkManager::Instance() { return Runtime::Current().Get<ConfigNetworkManager>(); }

StrategyDataBody ConfigNetworkManager::GetTestBody(std::string_view business) const {
  const Configuration& config = runtime_.Get<Configuration>();
  const std::string& versionName = runtime_.Get<AppConfig>().VERSION_NAME;
  StrategyDataBody body;
  body.server_flag = "0";
  body.app_secret = abTestSecret_;
  body.google_id = DesktopDevice::FixedId(runtime_, "strategy_google_id");
  body.channel_code = "Editor";
  body.user_id = "FASHOFASF";
  body.business_codes = std::string(business);
  body.sdk_version_name = AppConfig::SDK_VERSION_NAME;
  body.bat_id = DesktopDevice::FixedId(runtime_, "strategy_bat_id");
  body.brand = config.Text("strategy_brand");
  body.country_code_client = "US";
  body.model = config.Text("strategy_model");
  body.os_version_name = "mac os";
  body.product_version_code = AppConfig::VERSION_CODE;
  body.product_version_name = versionName;
  BIZData& biz = body.biz_action;
  biz.productversioncode = AppConfig::VERSION_CODE;
  biz.productversionname = versionName;
  biz.channel = "Organic";
  biz.white_list = DesktopDevice::FixedId(runtime_, "strategy_white_list");
  biz.days_register = 2;
  biz.times_withdraw = 0;
  biz.times_withdraw_cash = 0;
  biz.user_balance = "0";
  biz.user_balance_cash = "1";
  return body;
}

void ConfigNetworkManager::FetchStrategy(std::string_view businessCode, std::string_view /*bizJson*/,
                                         FetchCallback callback) {
  if (!strategyBody) strategyBody = GetTestBody(businessCode);
  strategyBody->business_codes = std::string(businessCode);
  StrategyBody body;
  body.app_key = abTestKey_;
  body.handle_type = 0;
  body.data = ToJsonText(*strategyBody);
  body.sign = "";

  HttpRequest request;
  request.method = "POST";
  request.url = SERVER_URL + STRATEGY_URL;
  request.headers = {{"Content-Type", "application/json"}, {"Authorization", baseAuthor}};
  request.body = ToJsonText(body);
  request.timeoutMs = timeoutMs_;
  runtime_.Get<HttpClient>().Send(std::move(request), [this, guard = lifetime_.Guard(),
                                                       callback = std::move(callback)](HttpResponse response) {
    if (guard.expired()) return;
    auto finish = [&](bool success, const std::string& msg) { SafeInvoke(log_, STRATEGY_URL, callback, success, msg); };
    if (!response.ok) {
      log_.Debug(std::string("Strategy request failed: ") + response.error);
      return finish(false, "");
    }
    Result<BaseStrategy> reply = DecodeReply<BaseStrategy>(response.body);
    if (!reply) {
      log_.Error("Strategy gateway reply rejected: " + reply.ErrorText());
      return finish(false, "");
    }
    if (reply->code != 0) return finish(false, std::to_string(reply->code) + reply->msg);
    if (!reply->data) {
      log_.Error("Strategy gateway reply rejected: a success without data");
      return finish(false, "");
    }
    Result<StrategyListData> document = DecodeReply<StrategyListData>(reply->data->data);
    if (!document) {
      log_.Error("Strategy gateway document rejected: " + document.ErrorText());
      return finish(false, "");
    }
    HandleData(std::move(document->items));
    finish(true, "");
  });
}

std::string ConfigNetworkManager::Cleaned(std::string_view text) {
  while (!text.empty() && text.front() == '"') text.remove_prefix(1);
  while (!text.empty() && text.back() == '"') text.remove_suffix(1);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\\') out.push_back(c);
  }
  return out;
}

void ConfigNetworkManager::ReportParseFailure(std::string_view key, std::string_view versionId,
                                              const std::string& error) {
  log_.Error("Strategy " + std::string(key) + " (version " + std::string(versionId) + ") does not parse: " + error);
  if (Analytics* analytics = runtime_.TryGet<Analytics>()) {
    analytics->Track(PARSING_EVENT, PARSING_EVENT_ID, "0", std::string(versionId),
                     TrackExtras{{"strategy_error", error}});
  }
}

void ConfigNetworkManager::ReportUnknownMembers(std::string_view key, std::string_view versionId,
                                                const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    log_.Debug("Strategy " + std::string(key) + " (version " + std::string(versionId) + "): " + path +
               " is not a member the game reads");
  }
}

void ConfigNetworkManager::ShuffleWheel() {
  if (!turntableStrategy) return;
  Random& random = runtime_.Get<Random>();
  std::vector<std::pair<uint64_t, TurntableItemStrategy>> keyed;
  keyed.reserve(turntableStrategy->configs.size());
  for (auto& prize : turntableStrategy->configs) keyed.emplace_back(random.NextU64(), std::move(prize));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  turntableStrategy->configs.clear();
  for (auto& [key, prize] : keyed) turntableStrategy->configs.push_back(std::move(prize));
}

template <class T>
void ConfigNetworkManager::ApplyGame(std::string_view key, StrategyItem& item, std::optional<T>& slot, T (*builtIn)(),
                                     size_t version) {
  const bool named = std::any_of(item.variables.begin(), item.variables.end(),
                                 [key](const StrategyVar& variable) { return variable.var_key == key; });
  if (!named) {
    log_.Error("Strategy " + std::string(key) + " (version " + item.version_id + ") has no variable " +
               std::string(key) + "; the built-in strategy is used");
  }
  slot = GetTargetStrategy<T>(key, item, item.version_id);
  const std::string versionId = slot ? item.version_id : std::string(BuiltInStrategies::VERSION);
  if (!slot) slot = builtIn();
  runtime_.Get<StrategyVersions>().versionList[version] = versionId;
  slot->motivatedConfig.version = versionId;
}

bool ConfigNetworkManager::HandleData(std::vector<StrategyItem> items) {
  bool targetUser = false;
  for (StrategyItem& item : items) {
    const std::string& code = item.business_code;
    if (code == STRATEGY_SCRATCH) {
      ApplyGame(STRATEGY_SCRATCH, item, scratchStrategy, &BuiltInStrategies::Scratch,
                StrategyVersions::VERSION_SCRATCH);
    } else if (code == STRATEGY_TURNTABLE) {
      ApplyGame(STRATEGY_TURNTABLE, item, turntableStrategy, &BuiltInStrategies::Turntable,
                StrategyVersions::VERSION_TURNTABLE);
      ShuffleWheel();
    } else if (code == STRATEGY_SLOT) {
      ApplyGame(STRATEGY_SLOT, item, slotStrategy, &BuiltInStrategies::Slot, StrategyVersions::VERSION_SLOT);
    } else if (code == STRATEGY_BOX) {
      ApplyGame(STRATEGY_BOX, item, boxStrategy, &BuiltInStrategies::Box, StrategyVersions::VERSION_BOX);
    } else if (code == STRATEGY_TARGET_USER) {
      // An item without variables names no target user.
      bool flag = !item.variables.empty() && item.variables.front().var_value == "1";
      for (const StrategyVar& variable : item.variables) {
        if (variable.var_key == "target_user" && variable.var_value == "1") flag = true;
      }
      targetUser = flag;
    } else if (code == STRATEGY_NATIVE_AD) {
      nativeStrategy = GetTargetStrategy<NativeStrategy>(STRATEGY_NATIVE_AD, item, item.version_id);
    } else if (code == STRATEGY_UPDATE) {
      updateStrategy = GetTargetStrategy<UpdateStrategy>(STRATEGY_UPDATE, item, item.version_id);
    }
  }
  this->targetUser = targetUser;
  runtime_.Get<StrategyEvents>().onApplied.Emit();
  return targetUser;
}

}  // namespace glorvin
