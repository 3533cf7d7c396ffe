#include "net/NetworkManager.h"

#include <string>

#include "async/Scheduler.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/Configuration.h"
#include "core/Util.h"
#include "net/Analytics.h"
#include "net/ArchiveSource.h"
#include "net/DataScript.h"
#include "net/DesktopDevice.h"
#include "net/EncryptionHelper.h"
#include "platform/HttpClient.h"
#include "wire/NumberText.h"
#include "wire/ServerPaths.h"

namespace glorvin {

namespace {

template <class R>
std::string CodeText(const std::optional<R>& reply) {
  return reply ? std::to_string(reply->code) : std::string();
}

}  // namespace

NetworkManager::NetworkManager(Runtime& runtime)
    : runtime_(runtime), log_(runtime.Get<Log>()), account_(runtime.Get<AccountEvents>()) {
  const Configuration& config = runtime.Get<Configuration>();
  URL = config.Text("account_url");
  key_ = config.Text("aes_key");
  iv_ = config.Text("aes_iv");
  assetKey_ = config.Text("asset_key");
  appKey_ = config.Text("sdk.app_key");
  const int64_t timeout = config.Int("account_timeout_ms", DEFAULT_TIMEOUT_MS);
  timeoutMs_ = timeout > 0 && timeout <= INT32_MAX ? static_cast<int>(timeout) : DEFAULT_TIMEOUT_MS;
}

NetworkManager::~NetworkManager() = default;

NetworkManager& NetworkManager::Instance() { return Runtime::Current().Get<NetworkManager>(); }

const char* NetworkManager::TransTimeEvent(int64_t elapsedMs) {
  if (elapsedMs < 200) return "Trans_time_200";
  if (elapsedMs < 500) return "Trans_time_500";
  if (elapsedMs < 1000) return "Trans_time_1000";
  return "Trans_time_1000+";
}

std::string NetworkManager::NewRandom() const { return std::to_string(runtime_.Get<Clock>().UtcMilliseconds()); }

void NetworkManager::LogBadReply(std::string_view api, std::string_view what) {
  log_.Error("Account server reply to " + std::string(api) + " rejected: " + std::string(what));
}

void NetworkManager::Defer(std::function<void()> work) {
  runtime_.Get<Scheduler>().CallNextFrame(std::move(work), lifetime_.Guard()).Detach();
}

template <class R>
const auto* NetworkManager::SuccessData(std::string_view api, bool ok, const std::optional<R>& reply) {
  using Data = typename decltype(R::data)::value_type;
  if (!ok || !reply) return static_cast<const Data*>(nullptr);
  if (!reply->data) {
    LogBadReply(api, "a success without data");
    return static_cast<const Data*>(nullptr);
  }
  return &*reply->data;
}

void NetworkManager::Send(std::string_view method, std::string_view api, std::string plainText, Body body, bool encrypt,
                          bool wantsReply, ReplyHandler handler) {
  const int64_t start = runtime_.Get<Clock>().UtcMilliseconds();
  HttpRequest request;
  request.method = std::string(method);
  request.timeoutMs = timeoutMs_;
  const std::string sign = Util::md5(plainText);
  std::string where(api);

  auto fail = [&](const std::string& what) {
    log_.Error("Account server request to " + where + " not sent: " + what);
    Defer([handler = std::move(handler)] { handler(std::nullopt); });
  };

  if (body == Body::Query) {
    std::string query = std::move(plainText);
    if (encrypt) {
      Result<std::string> sealed = EncryptionHelper::AESEncrypt(query, key_, iv_);
      if (!sealed) return fail(sealed.ErrorText());
      Result<std::string> safe = EncryptionHelper::URLSafe(*sealed);
      if (!safe) return fail(safe.ErrorText());
      query = std::move(*safe);
    }
    request.url = URL + where + query;
  } else {
    request.url = URL + where;
    if (encrypt) {
      Result<std::string> sealed = EncryptionHelper::AESEncrypt(plainText, key_, iv_);
      if (!sealed) return fail(sealed.ErrorText());
      request.body = std::move(*sealed);
    } else {
      request.body = std::move(plainText);
    }
  }

  const std::string& channel = runtime_.Get<DataScript>().channel;
  const std::string& versionName = runtime_.Get<AppConfig>().VERSION_NAME;
  if (body == Body::Form) {
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                       {"Authorization", token_new},
                       {"productversionname", versionName},
                       {"productversioncode", AppConfig::VERSION_CODE},
                       {"channel", channel}};
  } else {
    request.headers = {{"Content-Type", "application/json"},
                       {"Authorization", token_new},
                       {"productversionname", versionName},
                       {"productversioncode", AppConfig::VERSION_CODE},
                       {"channel", channel}};
    if (encrypt) request.headers.emplace_back("sign", sign);
    request.headers.emplace_back("apiversion", AppConfig::API_VERSION);
  }

  const bool timed = body != Body::Form;
  runtime_.Get<HttpClient>().Send(
      std::move(request), [this, guard = lifetime_.Guard(), where, start, encrypt, wantsReply, timed,
                           handler = std::move(handler)](HttpResponse response) {
        if (guard.expired()) return;
        if (!response.ok) {
          log_.Debug("Account server request to " + where + " failed: " + response.error);
          handler(std::nullopt);
          return;
        }
        Analytics* analytics = runtime_.TryGet<Analytics>();
        if (timed && analytics) {
          analytics->Track(TransTimeEvent(runtime_.Get<Clock>().UtcMilliseconds() - start), {}, std::nullopt);
        }
        if (!wantsReply) return;
        if (!encrypt) {
          handler(std::move(response.body));
          return;
        }
        Result<std::string> plain = EncryptionHelper::AESDecrypt(response.body, key_, iv_);
        if (!plain) {
          LogBadReply(where, plain.ErrorText());
          handler(std::nullopt);
          return;
        }
        handler(std::move(*plain));
      });
}

void NetworkManager::Login(std::string_view json, LoginCallback callback) {
  Result<LoginRequestModel> parsed = ParseRecord<LoginRequestModel>(json);
  if (!parsed) {
    log_.Error("Login not sent: the device description is not valid (" + parsed.ErrorText() + ")");
    Defer([this, callback = std::move(callback)] {
      SafeInvoke(log_, server_paths::LOGIN, callback, false, std::string(), std::optional<UserInfo>());
    });
    return;
  }
  LoginRequestModel model = std::move(*parsed);
  model.appkey = appKey_;
  model.timezone = DesktopDevice::TimezoneText(runtime_.Get<Clock>().LocalOffsetSeconds());
  model.random = NewRandom();
  runtime_.Get<AppConfig>().baseRequestInfo = model;
  Request<LoginResponse>(
      &model, server_paths::LOGIN,
      [this, callback = std::move(callback)](bool ok, std::optional<LoginResponse> reply) {
        const LoginResponseData* data = SuccessData(server_paths::LOGIN, ok, reply);
        if (data && !data->userInfo) {
          LogBadReply(server_paths::LOGIN, "a login without userInfo");
          data = nullptr;
        }
        if (!data) {
          SafeInvoke(log_, server_paths::LOGIN, callback, false, CodeText(reply), std::optional<UserInfo>());
          return;
        }
        token_new = data->token;
        account_.onSessionStarted.Emit(token_new);
        // An empty currency would turn every cash change into an asset without a code.
        if (!data->userInfo->currency.empty()) runtime_.Get<AppConfig>().CURRENCY = data->userInfo->currency;
        SafeInvoke(log_, server_paths::LOGIN, callback, true, std::string(), data->userInfo);
      },
      "POST", true);
}

void NetworkManager::FetchAccount(int32_t type, AccountCallback callback) {
  if (!callback) return;
  AssetsRequestModel model;
  if (type == static_cast<int32_t>(AppConfig::ASSETS_TYPE::LuckSlot)) {
    model.currencies = AppConfig::ASSETS_SLOT;
  } else if (type == static_cast<int32_t>(AppConfig::ASSETS_TYPE::Coin)) {
    model.currencies = AppConfig::ASSETS_COIN;
  }
  model.random = NewRandom();
  Request<AccountResponse>(
      &model, server_paths::ACCOUNT,
      [this, callback = std::move(callback)](bool ok, std::optional<AccountResponse> reply) {
        if (const AccountData* data = SuccessData(server_paths::ACCOUNT, ok, reply)) {
          SafeInvoke(log_, server_paths::ACCOUNT, callback, true, std::string(),
                     std::optional<std::vector<AssetsData>>(data->list));
        } else {
          SafeInvoke(log_, server_paths::ACCOUNT, callback, false, CodeText(reply),
                     std::optional<std::vector<AssetsData>>());
        }
      },
      "GET", true);
}

void NetworkManager::FetchAssetsResult(float amount, std::string_view type, std::string_view transactionType,
                                       FetchAssetsCallback callback) {
  AppConfig& app = runtime_.Get<AppConfig>();
  AssetRequestModel model;
  model.amount = GeneralText(amount);
  model.assetType = type == AppConfig::ASSETS_MONEY ? app.CURRENCY : std::string(type);
  model.transactionType = std::string(transactionType);
  model.eventName = AppConfig::EventText(transactionType).value_or(std::string());
  model.rd =
      std::to_string(runtime_.Get<Clock>().UtcMilliseconds()) + std::to_string(runtime_.Get<Random>().Range(0, 999999));
  model.secret = Util::md5(assetKey_ + model.rd + assetKey_);
  if (ArchiveSource* archive = runtime_.TryGet<ArchiveSource>()) model.extensions = archive->ArchiveText();
  model.random = NewRandom();
  Request<AssetResponseModel>(
      &model, server_paths::BALANCE_CHANGE,
      [this, callback = std::move(callback)](bool ok, std::optional<AssetResponseModel> reply) {
        if (const AssetsData* data = SuccessData(server_paths::BALANCE_CHANGE, ok, reply)) {
          SafeInvoke(log_, server_paths::BALANCE_CHANGE, callback, true, std::string(),
                     std::optional<AssetsData>(*data));
        } else {
          SafeInvoke(log_, server_paths::BALANCE_CHANGE, callback, false,
                     reply ? std::to_string(reply->code) + reply->msg : std::string(), std::optional<AssetsData>());
        }
      },
      "POST", true);
}

void NetworkManager::FetchWithdrawList(int32_t type, FetchWithdrawListCallback callback) {
  WithdrawRequestModel model;
  model.assetType = type;
  model.random = NewRandom();
  Request<WithdrawLimitResponseModel>(
      &model, server_paths::WITHDRAW_LIST,
      [this, callback = std::move(callback)](bool ok, std::optional<WithdrawLimitResponseModel> reply) {
        using List = std::optional<std::vector<WithdrawData>>;
        if (const auto* data = SuccessData(server_paths::WITHDRAW_LIST, ok, reply)) {
          SafeInvoke(log_, server_paths::WITHDRAW_LIST, callback, true, std::string(), 0.0f, List(*data));
        } else {
          SafeInvoke(log_, server_paths::WITHDRAW_LIST, callback, false, CodeText(reply), 0.0f, List());
        }
      },
      "GET", true);
}

void NetworkManager::FetchWithdrawHistory(int32_t type, FetchWithdrawListCallback callback) {
  WithdrawRequestModel model;
  model.assetType = type;
  model.random = NewRandom();
  Request<WithdrawHistoryResponseModel>(
      &model, server_paths::WITHDRAW_HISTORY,
      [this, callback = std::move(callback)](bool ok, std::optional<WithdrawHistoryResponseModel> reply) {
        using List = std::optional<std::vector<WithdrawData>>;
        if (const WithdrawHistoryData* data = SuccessData(server_paths::WITHDRAW_HISTORY, ok, reply)) {
          SafeInvoke(log_, server_paths::WITHDRAW_HISTORY, callback, true, std::string(), data->withdrawTotal,
                     List(data->list));
        } else {
          SafeInvoke(log_, server_paths::WITHDRAW_HISTORY, callback, false, CodeText(reply), 0.0f, List());
        }
      },
      "GET", true);
}

void NetworkManager::FetchWithdrawResult(int32_t type, std::string_view code, std::string_view email, float amount,
                                         FetchWithdrawCallback callback) {
  WithdrawRequestModel model;
  model.assetType = type;
  model.paymentTypeCode = std::string(code);
  model.paymentAccount = std::string(email);
  model.paymentAmount = amount;
  model.random = NewRandom();
  RequestUrlEncode<WithdrawResponseModel>(
      model, server_paths::WITHDRAW,
      [this, callback = std::move(callback)](bool ok, std::optional<WithdrawResponseModel> reply) {
        if (const WithdrawResultData* data = SuccessData(server_paths::WITHDRAW, ok, reply)) {
          SafeInvoke(log_, server_paths::WITHDRAW, callback, true, std::string(),
                     std::optional<WithdrawResultData>(*data));
        } else {
          SafeInvoke(log_, server_paths::WITHDRAW, callback, false, CodeText(reply),
                     std::optional<WithdrawResultData>());
        }
      });
}

void NetworkManager::FetchNow(FetchNowCallback callback) {
  BaseRequestModel model;
  model.random = NewRandom();
  Request<NowModel>(
      &model, server_paths::NOW,
      [this, callback = std::move(callback)](bool ok, std::optional<NowModel> reply) {
        if (const std::string* now = SuccessData(server_paths::NOW, ok, reply)) {
          if (std::optional<int64_t> seconds = runtime_.Get<AppConfig>().ApplyServerNow(*now)) {
            SafeInvoke(log_, server_paths::NOW, callback, true, std::string(), *seconds);
            return;
          }
          LogBadReply(server_paths::NOW, "the server time is not a date and time");
        }
        SafeInvoke(log_, server_paths::NOW, callback, false, std::string(), int64_t{0});
      },
      "POST", true);
}

void NetworkManager::FetchLetto(int32_t type, const std::optional<LettoNumber>& lettoNumber, std::string_view date,
                                FetchLettoCallback callback) {
  LettoRequest letto;
  letto.type = type;
  if (type == 2) letto.period = std::string(date);
  if (type == 1 && lettoNumber) {
    letto.redNumber = lettoNumber->redNumber;
    letto.blueNumbers = lettoNumber->blueNumbers;
  }
  LettoRequestModel model;
  model.activityId = 60;
  model.uaStatus = ToJsonText(letto, NullPolicy::Write);
  model.random = NewRandom();
  Request<LettoResponseModel>(
      &model, server_paths::LETTO,
      [this, callback = std::move(callback)](bool ok, std::optional<LettoResponseModel> reply) {
        const LettoResponse* found = SuccessData(server_paths::LETTO, ok, reply);
        if (!found) {
          SafeInvoke(log_, server_paths::LETTO, callback, false, CodeText(reply), std::optional<LettoResponse>());
          return;
        }
        LettoResponse data = *found;
        if (!data.curStatus.empty()) {
          Result<std::vector<AssetsData>> rewards = DecodeReply<std::vector<AssetsData>>(data.curStatus);
          if (!rewards) {
            LogBadReply(server_paths::LETTO, "curStatus: " + rewards.ErrorText());
            SafeInvoke(log_, server_paths::LETTO, callback, false, std::string(), std::optional<LettoResponse>());
            return;
          }
          data.rewards = std::move(*rewards);
        }
        if (!data.uaStatus.empty()) {
          Result<LettoProgress> progress = DecodeReply<LettoProgress>(data.uaStatus);
          if (!progress) {
            LogBadReply(server_paths::LETTO, "uaStatus: " + progress.ErrorText());
            SafeInvoke(log_, server_paths::LETTO, callback, false, std::string(), std::optional<LettoResponse>());
            return;
          }
          data.progress = std::move(*progress);
        }
        SafeInvoke(log_, server_paths::LETTO, callback, true, std::string(),
                   std::optional<LettoResponse>(std::move(data)));
      },
      "POST", true);
}

void NetworkManager::FetchLettoHistory(int32_t size, int32_t page, FetchLettoHistoryCallback callback) {
  LettoHistoryRequest model;
  model.pageSize = size;
  model.pageNum = page;
  model.random = NewRandom();
  Request<LettoHistoryResponseModel>(
      &model, server_paths::LETTO_HISTORY,
      [this, callback = std::move(callback)](bool ok, std::optional<LettoHistoryResponseModel> reply) {
        using List = std::optional<std::vector<LettoNumber>>;
        if (const LettoHistoryResponse* data = SuccessData(server_paths::LETTO_HISTORY, ok, reply)) {
          SafeInvoke(log_, server_paths::LETTO_HISTORY, callback, true, std::string(), List(data->list));
        } else {
          SafeInvoke(log_, server_paths::LETTO_HISTORY, callback, false, reply ? reply->msg : std::string(), List());
        }
      },
      "GET", true);
}

}  // namespace glorvin
