#pragma once
// A glorvin-server on a loopback port and a scratch database, driven the way the client drives
// it: sealed requests built from the shared wire records, sent with cpp-httplib's client. The
// server's clock is the fixture's and starts on 2024-03-04 10:00:00 in a UTC+0 zone.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/GlorvinServer.h"
#include "wire/AccountRecords.h"
#include "wire/GameServerRequest.h"
#include "wire/GameServerResponse.h"
#include "wire/LettoRecords.h"
#include "wire/LoginRequestModel.h"
#include "wire/Record.h"
#include "wire/ServerPaths.h"
#include "wire/WithdrawRecords.h"

namespace glorvin::server::test {

inline constexpr const char* AES_KEY = "0123456789abcdef";
inline constexpr const char* AES_IV = "fedcba9876543210";
inline constexpr const char* ASSET_KEY = "gl-asset-test";
inline constexpr const char* AB_KEY = "ab-test-key";
inline constexpr const char* AB_SECRET = "ab-test-secret";
// 2024-03-04 10:00:00 UTC.
inline constexpr int64_t START_MS = 1709546400000;

ServerKeys TestKeys();

// What came back: the HTTP status and body, and for envelopes their parts.
struct Reply {
  int status = 0;
  std::string body;
  std::optional<Json> envelope;  // the opened (or plain) JSON envelope
  int32_t code = -1;
  std::string msg;
  Json data;  // null when absent

  template <class T>
  T As() const {
    T value{};
    Result<void> read = FromJson(data, value);
    EXPECT_TRUE(read) << (read ? "" : read.ErrorText()) << " in " << DumpJson(data);
    return value;
  }
};

// A visitor's session as the client holds it.
struct Session {
  std::string token;
  UserInfo info;
};

class ServerFixture : public ::testing::Test {
 protected:
  ServerFixture();
  ~ServerFixture() override;

  // The options every test starts from; a test changes them before Start().
  ServerOptions options;

  void Start();
  void Stop();
  // Stops and starts again on the same database.
  void Restart();
  GlorvinServer& server() { return *server_; }
  std::string DatabasePath() const { return folder_ + "/server.db"; }
  std::string Folder() const { return folder_; }

  void Advance(int64_t seconds) { nowMs_ += seconds * 1000; }
  int64_t NowMs() const { return nowMs_; }

  // Sealed like the client's account and game channels. `sign` replaces the MD5 when given.
  Reply Post(const std::string& path, const std::string& plain, const std::string& token,
             std::optional<std::string> sign = std::nullopt);
  // `path` ends in "?cdata="; the plain query text is sealed into it.
  Reply Get(const std::string& path, const std::string& query, const std::string& token,
            std::optional<std::string> sign = std::nullopt);
  // The withdrawal form, percent-encoded like the client's.
  Reply Form(const WithdrawRequestModel& form, const std::string& token);
  Reply Gateway(const std::string& body, const std::string& authorization);
  // Any raw request; the reply body is opened when it is sealed.
  Reply Raw(const std::string& method, const std::string& path, const std::string& body,
            const httplib::Headers& headers, bool sealed);

  Session Login(const std::string& gaid, const std::string& aid = "");
  // A GameServerRequest for `gameCode` to /start, /finished, /doubled or /stat.
  Reply Game(const char* path, const std::string& gameCode, const std::string& token,
             std::optional<GameServerAdStat> stat = std::nullopt);
  // A signed balance change with a fresh rd, by default under a code the server bounds not
  // (the treasure box's).
  Reply Change(const std::string& token, const std::string& amount, const std::string& asset,
               const std::string& transaction = "20001", const std::string& extensions = "");
  // The amount of one asset, by the account query.
  float Balance(const std::string& token, const std::string& asset);

  // Unique across threads.
  std::string NextRd();

  std::unique_ptr<httplib::Client> Client() const;

 private:
  Reply Open(const httplib::Result& result, bool sealed) const;

  std::string folder_;
  std::atomic<int64_t> nowMs_{START_MS};
  std::unique_ptr<GlorvinServer> server_;
  std::atomic<int64_t> rdCounter_{0};
};

}  // namespace glorvin::server::test
