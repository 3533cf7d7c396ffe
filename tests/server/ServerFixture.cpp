#include "server/ServerFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "wire/Crypto.h"

namespace glorvin::server::test {

ServerKeys TestKeys() {
  ServerKeys keys;
  keys.aesKey = AES_KEY;
  keys.aesIv = AES_IV;
  keys.assetKey = ASSET_KEY;
  keys.abTestKey = AB_KEY;
  keys.abTestSecret = AB_SECRET;
  return keys;
}

ServerFixture::ServerFixture() {
  std::string pattern = (std::filesystem::temp_directory_path() / "glorvin-server-XXXXXX").string();
  if (mkdtemp(pattern.data())) folder_ = pattern;
  options.databasePath = DatabasePath();
  options.keys = TestKeys();
  options.faults = true;
  options.utcOffsetSeconds = 0;
  options.seed = 7;
  options.clock = [this] { return nowMs_.load(); };
}

ServerFixture::~ServerFixture() {
  server_.reset();
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

void ServerFixture::Start() {
  server_ = std::make_unique<GlorvinServer>(options);
  Result<int> port = server_->Start();
  ASSERT_TRUE(port) << port.ErrorText();
}

void ServerFixture::Stop() {
  if (server_) server_->Stop();
}

void ServerFixture::Restart() {
  Stop();
  Start();
}

std::unique_ptr<httplib::Client> ServerFixture::Client() const {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
  client->set_read_timeout(10, 0);
  return client;
}

Reply ServerFixture::Open(const httplib::Result& result, bool sealed) const {
  Reply reply;
  if (!result) {
    reply.status = -1;
    return reply;
  }
  reply.status = result->status;
  reply.body = result->body;
  std::optional<std::string> text = reply.body;
  if (sealed) {
    std::optional<std::string> cipher = Base64Decode(reply.body);
    Result<std::string> plain = cipher ? Aes128CbcDecrypt(*cipher, AES_KEY, AES_IV) : MakeError("");
    text = plain ? std::optional<std::string>(*plain) : std::nullopt;
  }
  if (text) reply.envelope = ParseJson(*text);
  if (reply.envelope && reply.envelope->is_object()) {
    const Json& envelope = *reply.envelope;
    if (auto code = envelope.find("code"); code != envelope.end() && code->is_number_integer()) {
      reply.code = code->get<int32_t>();
    }
    if (auto msg = envelope.find("msg"); msg != envelope.end() && msg->is_string()) reply.msg = msg->get<std::string>();
    if (auto data = envelope.find("data"); data != envelope.end()) reply.data = *data;
  }
  return reply;
}

Reply ServerFixture::Raw(const std::string& method, const std::string& path, const std::string& body,
                         const httplib::Headers& headers, bool sealed) {
  auto client = Client();
  if (method == "GET") return Open(client->Get(path, headers), sealed);
  if (method == "DELETE") return Open(client->Delete(path, headers), sealed);
  return Open(client->Post(path, headers, body, "application/json"), sealed);
}

Reply ServerFixture::Post(const std::string& path, const std::string& plain, const std::string& token,
                          std::optional<std::string> sign) {
  Result<std::string> cipher = Aes128CbcEncrypt(plain, AES_KEY, AES_IV);
  EXPECT_TRUE(cipher);
  httplib::Headers headers = {{"Authorization", token}, {"sign", sign.value_or(Md5Hex(plain))}};
  return Raw("POST", path, cipher ? Base64Encode(*cipher) : "", headers, true);
}

Reply ServerFixture::Get(const std::string& path, const std::string& query, const std::string& token,
                         std::optional<std::string> sign) {
  Result<std::string> cipher = Aes128CbcEncrypt(query, AES_KEY, AES_IV);
  EXPECT_TRUE(cipher);
  httplib::Headers headers = {{"Authorization", token}, {"sign", sign.value_or(Md5Hex(query))}};
  return Raw("GET", path + (cipher ? Base64UrlEncode(*cipher) : ""), "", headers, true);
}

Reply ServerFixture::Form(const WithdrawRequestModel& form, const std::string& token) {
  auto client = Client();
  httplib::Headers headers = {{"Authorization", token}};
  return Open(client->Post(server_paths::WITHDRAW, headers, ToQueryText(form, QueryEncoding::Form),
                           "application/x-www-form-urlencoded"),
              false);
}

Reply ServerFixture::Gateway(const std::string& body, const std::string& authorization) {
  httplib::Headers headers;
  if (!authorization.empty()) headers.emplace("Authorization", authorization);
  return Raw("POST", server_paths::STRATEGY, body, headers, false);
}

Session ServerFixture::Login(const std::string& gaid, const std::string& aid) {
  LoginRequestModel device;
  device.country = "US";
  device.gaid = gaid;
  device.aid = aid;
  device.timezone = "GMT+00:00";
  device.random = std::to_string(nowMs_.load());
  Reply reply = Post(server_paths::LOGIN, ToJsonText(device), "");
  EXPECT_EQ(reply.code, 0) << reply.msg;
  LoginResponseData data = reply.As<LoginResponseData>();
  Session session;
  session.token = data.token;
  if (data.userInfo) session.info = *data.userInfo;
  return session;
}

Reply ServerFixture::Game(const char* path, const std::string& gameCode, const std::string& token,
                          std::optional<GameServerAdStat> stat) {
  GameServerRequest request;
  request.gameCode = gameCode;
  request.random = std::to_string(nowMs_.load());
  request.bizAction.productversioncode = "3";
  request.stat = stat;
  return Post(path, ToJsonText(request), token);
}

std::string ServerFixture::NextRd() { return std::to_string(nowMs_.load()) + std::to_string(100000 + ++rdCounter_); }

Reply ServerFixture::Change(const std::string& token, const std::string& amount, const std::string& asset,
                            const std::string& transaction, const std::string& extensions) {
  AssetRequestModel request;
  request.amount = amount;
  request.assetType = asset;
  request.transactionType = transaction;
  request.eventName = "老虎机";
  request.rd = NextRd();
  request.secret = Md5Hex(std::string(ASSET_KEY) + request.rd + ASSET_KEY);
  request.extensions = extensions;
  request.random = std::to_string(nowMs_.load());
  return Post(server_paths::BALANCE_CHANGE, ToJsonText(request), token);
}

float ServerFixture::Balance(const std::string& token, const std::string& asset) {
  AssetsRequestModel request;
  request.random = std::to_string(nowMs_.load());
  Reply reply = Get(server_paths::ACCOUNT, ToQueryText(request), token);
  EXPECT_EQ(reply.code, 0) << reply.msg;
  for (const AssetsData& entry : reply.As<AccountData>().list) {
    if (entry.currencyCode == asset) return entry.amount;
  }
  ADD_FAILURE() << "no asset " << asset;
  return -1;
}

}  // namespace glorvin::server::test
