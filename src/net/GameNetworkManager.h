#pragma once
// The game-server channel and its operations. Every request is the JSON of a GameServerRequest
// (nulls written), signed with the MD5 of that text, AES-sealed as standard Base64 and sent with
// the account server's session token; a request gives up after 15 s (setting game_timeout_ms).
// Every failure reaches the caller with a code: the reply's, or -1 when no reply record arrived
// (transport failure, time-out, or a reply that does not open or parse, the last two also logged
// as errors); after -1 the server may or may not have done what was asked.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/Lifetime.h"
#include "net/AccountEvents.h"
#include "net/SafeInvoke.h"
#include "wire/BaseResponse.h"
#include "wire/GameServerRequest.h"
#include "wire/GameServerResponse.h"
#include "wire/Record.h"
#include "wire/ReplyDecoder.h"
#include "wire/ServerPaths.h"

namespace glorvin {

class Log;
class Runtime;

class GameNetworkManager {
 public:
  explicit GameNetworkManager(Runtime& runtime);
  GameNetworkManager(const GameNetworkManager&) = delete;
  GameNetworkManager& operator=(const GameNetworkManager&) = delete;
  static GameNetworkManager& Instance();

  static constexpr int TIMEOUT_MS = 15000;
  static constexpr const char* API_GAME_INFO = server_paths::GAME_INFO;
  static constexpr const char* API_GAME_REWARD = server_paths::GAME_REWARD;
  static constexpr const char* API_GAME_DOUBLE = server_paths::GAME_DOUBLE;
  static constexpr const char* API_GAME_AD = server_paths::GAME_AD;
  static constexpr const char* GAME_CODE_REGISTER = server_paths::GAME_CODE_REGISTER;
  static constexpr const char* GAME_CODE_SIGNIN = server_paths::GAME_CODE_SIGNIN;
  static constexpr const char* GAME_CODE_SCRATCH = server_paths::GAME_CODE_SCRATCH;
  static constexpr const char* GAME_CODE_BOX = server_paths::GAME_CODE_BOX;
  static constexpr const char* GAME_CODE_SLOT = server_paths::GAME_CODE_SLOT;
  static constexpr const char* GAME_CODE_TURNTABLE = server_paths::GAME_CODE_TURNTABLE;
  static constexpr const char* GAME_CODE_APPWALL = server_paths::GAME_CODE_APPWALL;
  static constexpr const char* GAME_CODE_INVITE = server_paths::GAME_CODE_INVITE;
  // Advertisement kinds of StatAd.
  static constexpr int32_t AD_VIDEO = 0;
  static constexpr int32_t AD_INS = 1;
  static constexpr int32_t AD_NATIVE = 2;

  // The game server's base URL (setting game_url).
  std::string URL;

  // On success `code` is 0 and `msg` empty; on failure `code` is the reply's or -1.
  using FetchComplete = std::function<void(bool success, int32_t code, const std::string& msg,
                                           const std::optional<GameServerData>& data)>;
  template <class T>
  using RequestCallback = std::function<void(bool success, const std::string& msg, std::optional<T> response)>;

  void FetchGameInfo(std::string_view gameCode, FetchComplete fetchComplete);
  void FetchGameReward(std::string_view gameCode, FetchComplete fetchComplete,
                       std::optional<GameServerRequestExtends> extends = std::nullopt);
  void FetchGameDoubleReward(std::string_view gameCode, FetchComplete fetchComplete);
  // `type`: AD_VIDEO, AD_INS or AD_NATIVE; the reply is not read.
  void StatAd(std::string_view gameCode, int32_t type, int32_t adAction);
  GameServerRequest CreateRequest(std::string_view gameCode, std::optional<GameServerRequestExtends> extends);

  // T derives from BaseResponse. A transport failure gives T = BaseResponse an envelope of code
  // -1 carrying the error text, any other T none.
  template <class T>
  void Request(const GameServerRequest& model, std::string_view api, RequestCallback<T> callback,
               std::string_view method = "POST");

 private:
  using ReplyHandler = std::function<void(std::optional<std::string> reply, const std::string& error)>;
  void Send(std::string_view method, std::string_view api, std::string body, bool wantsReply, ReplyHandler handler);
  void Defer(std::function<void()> work);
  void LogBadReply(std::string_view api, std::string_view what);
  void Preload(const GameServerData& data);
  enum class Kind { Info, Reward, Double };
  void Fetch(Kind kind, std::string_view gameCode, std::optional<GameServerRequestExtends> extends,
             FetchComplete fetchComplete);

  template <class T>
  void Deliver(std::string_view api, const std::optional<std::string>& reply, const std::string& error,
               const RequestCallback<T>& callback);

  Runtime& runtime_;
  Log& log_;
  AccountEvents& account_;
  std::string key_;
  std::string iv_;
  int timeoutMs_ = TIMEOUT_MS;
  Lifetime lifetime_;
};

template <class T>
void GameNetworkManager::Deliver(std::string_view api, const std::optional<std::string>& reply,
                                 const std::string& error, const RequestCallback<T>& callback) {
  if (!reply) {
    if constexpr (std::is_same_v<T, BaseResponse>) {
      SafeInvoke(log_, api, callback, false, error, std::optional<T>(BaseResponse{-1, error}));
    } else {
      SafeInvoke(log_, api, callback, false, error, std::optional<T>());
    }
    return;
  }
  Result<T> parsed = DecodeReply<T>(*reply);
  if (!parsed) {
    LogBadReply(api, parsed.ErrorText());
    SafeInvoke(log_, api, callback, false, std::string("Invalid reply from the game server"), std::optional<T>());
    return;
  }
  const int32_t code = parsed->code;
  const std::string msg = parsed->msg;
  SafeInvoke(log_, api, callback, code == 0, msg, std::optional<T>(std::move(*parsed)));
  if (code == 9) account_.ReportSuspended();
}

template <class T>
void GameNetworkManager::Request(const GameServerRequest& model, std::string_view api, RequestCallback<T> callback,
                                 std::string_view method) {
  const bool wantsReply = static_cast<bool>(callback);
  Send(method, api, ToJsonText(model, NullPolicy::Write), wantsReply,
       [this, where = std::string(api), callback = std::move(callback)](
           std::optional<std::string> reply, const std::string& error) { Deliver<T>(where, reply, error, callback); });
}

}  // namespace glorvin
