#pragma once
// The account-server channel and its operations.
//
// A request record becomes a query text (GET) or a JSON body (POST), is signed with the MD5 of
// that plain text and, when encrypted, sealed with AES (URL-safe Base64 as the "cdata" value of a
// GET, standard Base64 as a POST body). The fixed headers go out in their order, with the session
// token and the install channel as they are when the request is built. Requests return at once;
// the callback runs exactly once, from the HTTP client's poll in the frame loop (or, for a
// request that could not even be built, from the next scheduler step). A transport failure, an
// HTTP error, a time-out (setting account_timeout_ms), and a reply that is not Base64, does not
// decrypt or is not JSON of the expected shape all reach the callback as a failure without a
// record; the last three also leave one line in the error log. Code 9 also reports the account
// suspended (AccountEvents), once per run. Keys, tokens, bodies and payment accounts never reach the log.

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Lifetime.h"
#include "net/AccountEvents.h"
#include "net/SafeInvoke.h"
#include "wire/AccountRecords.h"
#include "wire/LettoRecords.h"
#include "wire/Record.h"
#include "wire/ReplyDecoder.h"
#include "wire/UserInfo.h"
#include "wire/WithdrawRecords.h"

namespace glorvin {

class Log;
class Runtime;

class NetworkManager {
 public:
  explicit NetworkManager(Runtime& runtime);
  ~NetworkManager();
  NetworkManager(const NetworkManager&) = delete;
  NetworkManager& operator=(const NetworkManager&) = delete;
  static NetworkManager& Instance();

  static constexpr int DEFAULT_TIMEOUT_MS = 30000;

  // The session token, sent bare as "Authorization"; set by a successful login.
  std::string token_new;
  // The account server's base URL (setting account_url).
  std::string URL;

  template <class T>
  using RequestCallback = std::function<void(bool success, std::optional<T> response)>;

  // `model` may be null (an empty query or body). T derives from BaseResponse.
  template <class T, class M>
  void Request(const M* model, std::string_view api, RequestCallback<T> callback, std::string_view method,
               bool encrypt);
  // Posts the record's properties as an application/x-www-form-urlencoded form, unsigned.
  template <class T, class M>
  void RequestUrlEncode(const M& model, std::string_view api, RequestCallback<T> callback);

  // The analytics event of a request that took `elapsedMs`.
  static const char* TransTimeEvent(int64_t elapsedMs);

  using LoginCallback = std::function<void(bool success, const std::string& msg, const std::optional<UserInfo>& info)>;
  using AccountCallback =
      std::function<void(bool success, const std::string& msg, const std::optional<std::vector<AssetsData>>& list)>;
  using FetchAssetsCallback =
      std::function<void(bool success, const std::string& msg, const std::optional<AssetsData>& data)>;
  using FetchWithdrawListCallback = std::function<void(bool success, const std::string& msg, float total,
                                                       const std::optional<std::vector<WithdrawData>>& list)>;
  using FetchWithdrawCallback =
      std::function<void(bool success, const std::string& msg, const std::optional<WithdrawResultData>& data)>;
  using FetchNowCallback = std::function<void(bool success, const std::string& msg, int64_t seconds)>;
  using FetchLettoCallback =
      std::function<void(bool success, const std::string& msg, const std::optional<LettoResponse>& data)>;
  using FetchLettoHistoryCallback =
      std::function<void(bool success, const std::string& msg, const std::optional<std::vector<LettoNumber>>& list)>;

  // Every operation sets `random` and calls back once. A reply of code 0 without `data` is a
  // failure (message: the code text) and leaves an error-log line.
  //
  // `json`: the device description (the SDK's, or DesktopDevice::LoginJson). appkey, timezone
  // and random are filled here, and the record is kept as AppConfig::baseRequestInfo.
  void Login(std::string_view json, LoginCallback callback);
  // `type`: 2 slot tokens, 0 coins, anything else (-1) every asset. Nothing is sent without a callback.
  void FetchAccount(int32_t type, AccountCallback callback);
  // `type` "USD" stands for the visitor's currency. Failure message: code text + msg.
  void FetchAssetsResult(float amount, std::string_view type, std::string_view transactionType,
                         FetchAssetsCallback callback);
  void FetchWithdrawList(int32_t type, FetchWithdrawListCallback callback);
  void FetchWithdrawHistory(int32_t type, FetchWithdrawListCallback callback);
  // The withdrawal form post; every value percent-encoded.
  void FetchWithdrawResult(int32_t type, std::string_view code, std::string_view email, float amount,
                           FetchWithdrawCallback callback);
  // On success the server clock updates AppConfig's TIME_OFFSET and DATE_TIME.
  void FetchNow(FetchNowCallback callback);
  // `type` 0 state, 1 ticket (`lettoNumber`), 2 claim of period `date`. Failure message: code text
  // ("30200" while the draw runs).
  void FetchLetto(int32_t type, const std::optional<LettoNumber>& lettoNumber, std::string_view date,
                  FetchLettoCallback callback);
  // Failure message: the server's msg, or empty.
  void FetchLettoHistory(int32_t size, int32_t page, FetchLettoHistoryCallback callback);

 private:
  // Called with the reply text (decrypted when encrypted), or nullopt after a failure.
  using ReplyHandler = std::function<void(std::optional<std::string> reply)>;
  enum class Body { Query, Json, Form };

  void Send(std::string_view method, std::string_view api, std::string plainText, Body body, bool encrypt,
            bool wantsReply, ReplyHandler handler);
  void Defer(std::function<void()> work);
  std::string NewRandom() const;
  void LogBadReply(std::string_view api, std::string_view what);
  // The reply's data when the request succeeded; a success without data is logged as a bad reply.
  template <class R>
  const auto* SuccessData(std::string_view api, bool ok, const std::optional<R>& reply);

  template <class T>
  void Deliver(std::string_view api, const std::optional<std::string>& reply, const RequestCallback<T>& callback);

  Runtime& runtime_;
  Log& log_;
  AccountEvents& account_;
  std::string key_;
  std::string iv_;
  std::string assetKey_;
  std::string appKey_;
  int timeoutMs_ = DEFAULT_TIMEOUT_MS;
  Lifetime lifetime_;
};

template <class T>
void NetworkManager::Deliver(std::string_view api, const std::optional<std::string>& reply,
                             const RequestCallback<T>& callback) {
  if (!reply) {
    SafeInvoke(log_, api, callback, false, std::optional<T>());
    return;
  }
  Result<T> parsed = DecodeReply<T>(*reply);
  if (!parsed) {
    LogBadReply(api, parsed.ErrorText());
    SafeInvoke(log_, api, callback, false, std::optional<T>());
    return;
  }
  const int32_t code = parsed->code;
  SafeInvoke(log_, api, callback, code == 0, std::optional<T>(std::move(*parsed)));
  if (code == 9) account_.ReportSuspended();
}

template <class T, class M>
void NetworkManager::Request(const M* model, std::string_view api, RequestCallback<T> callback, std::string_view method,
                             bool encrypt) {
  const bool get = method == "GET";
  std::string text;
  if (model) {
    if (get) {
      if constexpr (QueryRecord<M>) {
        text = ToQueryText(*model);
      } else {
        assert(false && "a GET request needs a record of plain properties");
      }
    } else {
      text = ToJsonText(*model, NullPolicy::Write);
    }
  }
  const bool wantsReply = static_cast<bool>(callback);
  Send(method, api, std::move(text), get ? Body::Query : Body::Json, encrypt, wantsReply,
       [this, where = std::string(api), callback = std::move(callback)](std::optional<std::string> reply) {
         Deliver<T>(where, reply, callback);
       });
}

template <class T, class M>
void NetworkManager::RequestUrlEncode(const M& model, std::string_view api, RequestCallback<T> callback) {
  const bool wantsReply = static_cast<bool>(callback);
  Send("POST", api, ToQueryText(model, QueryEncoding::Form), Body::Form, false, wantsReply,
       [this, where = std::string(api), callback = std::move(callback)](std::optional<std::string> reply) {
         Deliver<T>(where, reply, callback);
       });
}

}  // namespace glorvin
