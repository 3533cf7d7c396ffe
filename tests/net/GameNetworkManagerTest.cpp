#include "net/GameNetworkManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/AppConfig.h"
#include "core/Util.h"
#include "net/AdInventory.h"
#include "net/DataScript.h"
#include "net/GameServerEvents.h"
#include "net/NetFixture.h"
#include "net/NetworkManager.h"
#include "net/StrategyVersions.h"

namespace glorvin {
namespace {

using test::FakeHttpClient;
using test::GAME_URL;

class FixedAdInventory final : public AdInventory {
 public:
  int32_t InterstitialCount() const override { return 1; }
  int32_t RewardedCount() const override { return 2; }
  int32_t NativeCount() const override { return 0; }
};

class GameChannel : public test::NetFixture {
 protected:
  GameChannel() {
    LoginRequestModel device;
    device.country = "BR";
    device.gaid = "gaid-1";
    device.is_root = true;
    device.is_debug = true;
    Get<AppConfig>().baseRequestInfo = device;
    Get<NetworkManager>().token_new = "tok";
    Get<DataScript>().channel = "play";
  }
  GameNetworkManager& game() { return Get<GameNetworkManager>(); }

  struct Outcome {
    bool success = false;
    int32_t code = 99;
    std::string msg = "<unset>";
    std::optional<GameServerData> data;
    int calls = 0;
  };
  GameNetworkManager::FetchComplete Into(Outcome& out) {
    return [&out](bool success, int32_t code, const std::string& msg, const std::optional<GameServerData>& data) {
      out.success = success;
      out.code = code;
      out.msg = msg;
      out.data = data;
      ++out.calls;
    };
  }
};

TEST_F(GameChannel, RequestIsTheSignedJsonWithNullsSealedUnderTheSessionToken) {
  runtime().Install<AdInventory>(std::make_unique<FixedAdInventory>());
  Outcome out;
  game().FetchGameReward("GameLuckyScratch", Into(out));
  const HttpRequest& sent = http->LastRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, std::string(GAME_URL) + "/api/v1/game/finished");
  EXPECT_EQ(sent.timeoutMs, 15000);
  const std::string plain = Open(sent.body);
  EXPECT_EQ(plain,
            "{\"gameCode\":\"GameLuckyScratch\",\"cachedInterstitial\":1,\"cachedVideo\":2,\"cachedNative\":0,"
            "\"bizAction\":{\"productversionname\":\"1.4.0\",\"productversioncode\":\"3\",\"channel\":\"play\","
            "\"country_code_client\":\"BR\",\"white_list\":\"gaid-1\",\"is_root\":true,\"is_agency\":false,"
            "\"is_debug\":true,\"is_vpn\":false},\"extensions\":null,\"stat\":null,\"random\":\"" +
                std::to_string(t.clock().UtcMilliseconds()) + "\"}");
  const HttpHeaders expected = {
      {"Content-Type", "application/json"}, {"Authorization", "tok"}, {"sign", Md5Hex(plain)}};
  EXPECT_EQ(sent.headers, expected);
}

TEST_F(GameChannel, WithoutAnAdInventoryEveryCountIsZero) {
  Outcome out;
  game().FetchGameReward("GameLuckyScratch", Into(out));
  auto body = ParseRecord<GameServerRequest>(Open(http->LastRequest().body));
  ASSERT_TRUE(body.Ok());
  EXPECT_EQ(body->cachedInterstitial, 0);
  EXPECT_EQ(body->cachedVideo, 0);
  EXPECT_EQ(body->cachedNative, 0);
}

TEST_F(GameChannel, OperationsUseTheirPaths) {
  Outcome out;
  game().FetchGameInfo("GameSignin", Into(out));
  EXPECT_EQ(http->LastRequest().url, std::string(GAME_URL) + "/api/v1/game/start");
  game().FetchGameDoubleReward("GameSignin", Into(out));
  EXPECT_EQ(http->LastRequest().url, std::string(GAME_URL) + "/api/v1/game/doubled");
  game().StatAd("GameOpenbox", GameNetworkManager::AD_VIDEO, 1);
  EXPECT_EQ(http->LastRequest().url, std::string(GAME_URL) + "/api/v1/stat");
}

TEST_F(GameChannel, StatAdSendsTheKindAndTheAction) {
  struct Case {
    int32_t type;
    int32_t action;
    const char* stat;
  };
  for (const Case c : {Case{GameNetworkManager::AD_VIDEO, 1, "{\"video\":1,\"interstitial\":0,\"statType\":1}"},
                       Case{GameNetworkManager::AD_INS, 1, "{\"video\":0,\"interstitial\":1,\"statType\":1}"},
                       Case{GameNetworkManager::AD_NATIVE, 2, "{\"video\":0,\"interstitial\":0,\"statType\":2}"}}) {
    game().StatAd("GameOpenbox", c.type, c.action);
    const std::string plain = Open(http->LastRequest().body);
    EXPECT_NE(plain.find(std::string("\"stat\":") + c.stat + ",\"random\""), std::string::npos) << plain;
  }
  // The reply is not read, but still timed.
  ReplySealed("not even json");
  EXPECT_TRUE(t.errors.empty());
  EXPECT_EQ(EventNames(), std::vector<std::string>{"Trans_time_200"});
}

TEST_F(GameChannel, GameInfoWritesItsVersionIntoTheGamesSlot) {
  struct Case {
    const char* gameCode;
    size_t slot;
  };
  for (const Case c : {Case{"GameLuckyScratch", 0},
                       {"GameTurnTable", 1},
                       {"GameOpenbox", 2},
                       {"GameLuckySlot", 3},
                       {"GameSignin", 0},
                       {"GameRegister", 0}}) {
    SCOPED_TRACE(c.gameCode);
    auto& versions = Get<StrategyVersions>().versionList;
    versions = {"a", "b", "c", "d"};
    Outcome out;
    game().FetchGameInfo(c.gameCode, Into(out));
    ReplySealed(std::string(R"({"code":0,"data":{"versionId":"v-)") + c.gameCode + "\"}}");
    ASSERT_TRUE(out.success);
    for (size_t i = 0; i < versions.size(); ++i) {
      EXPECT_EQ(versions[i], i == c.slot ? std::string("v-") + c.gameCode : std::string(1, static_cast<char>('a' + i)));
    }
  }
}

TEST_F(GameChannel, PreloadsFollowTheCacheFlagsOnlyWhenAdsArePresent) {
  std::vector<std::string> preloads;
  Connection preloadSeen = Get<GameServerEvents>().onPreloadAsked.Connect([&](AdKind kind) {
    preloads.push_back(kind == AdKind::Video ? "video" : kind == AdKind::Interstitial ? "ins" : "native");
  });
  struct Case {
    const char* name;
    int op;  // 0 info, 1 reward, 2 double
    const char* data;
    std::vector<std::string> preloads;
  };
  const std::vector<Case> cases = {
      {"info, all kinds",
       0,
       R"({"ads":{"cache":{"video":true,"interstitial":true,"natives":true}}})",
       {"video", "ins", "native"}},
      {"reward, video only", 1, R"({"ads":{"cache":{"video":true},"actual":{"interstitial":true}}})", {"video"}},
      {"no ads", 0, R"({"versionId":"1"})", {}},
      {"double never preloads", 2, R"({"ads":{"cache":{"video":true,"interstitial":true}}})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    preloads.clear();
    Outcome out;
    if (c.op == 0) game().FetchGameInfo("GameOpenbox", Into(out));
    if (c.op == 1) game().FetchGameReward("GameOpenbox", Into(out));
    if (c.op == 2) game().FetchGameDoubleReward("GameOpenbox", Into(out));
    ReplySealed(std::string(R"({"code":0,"data":)") + c.data + "}");
    EXPECT_TRUE(out.success);
    EXPECT_EQ(preloads, c.preloads);
  }
}

TEST_F(GameChannel, RewardRepliesSetTheNativeFlagOfTheSession) {
  struct Case {
    const char* data;
    bool showNative;
  };
  for (const Case c : {Case{R"({"ads":{"actual":{"natives":true}}})", true},
                       {R"({"ads":{"actual":{}}})", false},
                       {R"({"ads":{}})", false},
                       {R"({})", false}}) {
    SCOPED_TRACE(c.data);
    Get<DataScript>().showNative = !c.showNative;
    Outcome out;
    game().FetchGameReward("GameLuckyScratch", Into(out));
    ReplySealed(std::string(R"({"code":0,"data":)") + c.data + "}");
    EXPECT_EQ(Get<DataScript>().showNative, c.showNative);
  }
  // Info replies leave it alone.
  Get<DataScript>().showNative = false;
  Outcome out;
  game().FetchGameInfo("GameLuckyScratch", Into(out));
  ReplySealed(R"({"code":0,"data":{"ads":{"actual":{"natives":true}}}})");
  EXPECT_FALSE(Get<DataScript>().showNative);
}

TEST_F(GameChannel, SuccessCarriesTheDataAndNoMessage) {
  Outcome out;
  game().FetchGameInfo("GameSignin", Into(out));
  ReplySealed(R"({"code":0,"msg":"fine","data":{"extensions":{"GameSignin":{"currentDay":3,"signToday":true,
      "awards":[{"day":1,"amount":100},{"day":2,"amount":200}]}}}})");
  EXPECT_TRUE(out.success);
  EXPECT_EQ(out.code, 0);
  EXPECT_EQ(out.msg, "");
  ASSERT_TRUE(out.data && out.data->extensions && out.data->extensions->GameSignin);
  EXPECT_EQ(out.data->extensions->GameSignin->currentDay, 3);
  EXPECT_EQ(out.data->extensions->GameSignin->awards.size(), 2u);
}

TEST_F(GameChannel, FailuresCarryTheReplyCodeOrMinusOne) {
  const std::string wrongKey = *EncryptionHelper::AESEncrypt(R"({"code":0})", "ffffffffffffffff", test::TEST_IV);
  struct Case {
    const char* name;
    HttpResponse response;
    int32_t code;
    std::string msg;
    size_t errors;
  };
  const std::vector<Case> cases = {
      {"time-out", FakeHttpClient::TimedOut(), -1, "Operation timed out", 0},
      {"no connection", FakeHttpClient::TransportError("Couldn't connect to server"), -1, "Couldn't connect to server",
       0},
      {"HTTP 500", FakeHttpClient::Status(500), -1, "HTTP 500", 0},
      {"server failure", FakeHttpClient::Ok(Seal(R"({"code":5,"msg":"no more cards"})")), 5, "no more cards", 0},
      {"not Base64", FakeHttpClient::Ok("<html/>"), -1, "Invalid reply from the game server", 1},
      {"wrong key", FakeHttpClient::Ok(wrongKey), -1, "Invalid reply from the game server", 1},
      {"not JSON", FakeHttpClient::Ok(Seal("}{")), -1, "Invalid reply from the game server", 1},
      {"wrong shape", FakeHttpClient::Ok(Seal(R"({"code":0,"data":{"awards":7}})")), -1,
       "Invalid reply from the game server", 1},
      {"success without data", FakeHttpClient::Ok(Seal(R"({"code":0})")), -1, "Invalid reply from the game server", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.errors.clear();
    Outcome out;
    game().FetchGameInfo("GameLuckyScratch", Into(out));
    ReplyWith(c.response);
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.success);
    EXPECT_EQ(out.code, c.code);
    EXPECT_EQ(out.msg, c.msg);
    EXPECT_FALSE(out.data);
    EXPECT_EQ(t.errors.size(), c.errors);
  }
}

TEST_F(GameChannel, TransportFailureGivesTheEnvelopeOnlyToThePlainEnvelopeType) {
  std::optional<BaseResponse> envelope;
  bool gotTyped = true;
  game().Request<BaseResponse>(game().CreateRequest("GameSignin", std::nullopt), "/api/v1/x",
                               [&](bool, const std::string&, std::optional<BaseResponse> r) { envelope = r; });
  ReplyWith(FakeHttpClient::TimedOut());
  game().Request<GameServerResponse>(
      game().CreateRequest("GameSignin", std::nullopt), "/api/v1/x",
      [&](bool, const std::string&, std::optional<GameServerResponse> r) { gotTyped = r.has_value(); });
  ReplyWith(FakeHttpClient::TimedOut());
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->code, -1);
  EXPECT_EQ(envelope->msg, "Operation timed out");
  EXPECT_FALSE(gotTyped);
}

TEST_F(GameChannel, SuspendedAccountSharesTheOncePerRunAlertWithTheAccountChannel) {
  Get<NetworkManager>().FetchNow([](bool, auto&, int64_t) {});
  ReplySealed(R"({"code":9})");
  Outcome out;
  game().FetchGameReward("GameOpenbox", Into(out));
  ReplySealed(R"({"code":9,"msg":"suspended"})");
  EXPECT_EQ(out.code, 9);
  EXPECT_EQ(out.msg, "suspended");
  EXPECT_EQ(alerts, 1);
}

TEST_F(GameChannel, TimingEventsAsOnTheAccountChannel) {
  for (const int ms : {199, 200, 999, 1000}) {
    Outcome out;
    game().FetchGameInfo("GameSignin", Into(out));
    ASSERT_TRUE(http->ReplyLast(FakeHttpClient::Ok(Seal(R"({"code":0,"data":{}})"))));
    t.Step(ms / 1000.0);
  }
  EXPECT_EQ(EventNames(),
            (std::vector<std::string>{"Trans_time_200", "Trans_time_500", "Trans_time_1000", "Trans_time_1000+"}));
}

}  // namespace
}  // namespace glorvin
