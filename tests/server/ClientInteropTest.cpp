// The client's own channels (libcurl, the shared records) against the server: the two ends of
// the protocol agree on every operation the game uses.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/Configuration.h"
#include "net/AccountEvents.h"
#include "net/ConfigNetworkManager.h"
#include "net/FixedArchive.h"
#include "net/GameNetworkManager.h"
#include "net/NetworkManager.h"
#include "platform/curl/CurlHttpClient.h"
#include "server/ServerFixture.h"
#include "support/TestRuntime.h"

namespace glorvin::server::test {
namespace {

class ServerClientInteropTest : public ServerFixture {
 protected:
  void SetUp() override {
    options.faults = true;
    Start();
    http = &CurlHttpClient::Install(client.runtime());
    Configuration& config = client.runtime().Get<Configuration>();
    for (const char* url : {"account_url", "game_url", "strategy_url"}) config.Set(url, server().Url());
    config.Set("aes_key", std::string(AES_KEY));
    config.Set("aes_iv", std::string(AES_IV));
    config.Set("asset_key", std::string(ASSET_KEY));
    config.Set("ab_test_key", std::string(AB_KEY));
    config.Set("ab_test_secret", std::string(AB_SECRET));
    config.Set("version_name", std::string("1.0.0"));
    config.Set("account_timeout_ms", std::string("1500"));
    poll = client.runtime().OnFrame(FrameStage::Http, [this] { http->Poll(); });
    client.runtime().Install<ArchiveSource>(std::make_unique<glorvin::test::FixedArchive>(archive));
  }

  // Runs the client's frames until `done`, as its frame loop would.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      client.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  NetworkManager& net() { return client.runtime().Get<NetworkManager>(); }

  // The device logs in again beside the game (a new login ends the device's earlier sessions),
  // and the game goes on with the new session.
  Session LogInBeside() {
    Session session = Login("interop-device");
    net().token_new = session.token;
    return session;
  }

  void LogIn() {
    std::optional<bool> ok;
    net().Login(R"({"country":"US","gaid":"interop-device","aid":"interop-device"})",
                [&](bool success, const std::string&, const std::optional<UserInfo>& info) {
                  ok = success && info && info->uid == "100001";
                });
    ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
    ASSERT_TRUE(*ok);
  }

  glorvin::test::TestRuntime client;
  CurlHttpClient* http = nullptr;
  Connection poll;
  std::string archive = R"({"version":3})";
};

TEST_F(ServerClientInteropTest, AccountOperations) {
  LogIn();
  std::optional<size_t> assets;
  net().FetchAccount(-1, [&](bool ok, const std::string&, const std::optional<std::vector<AssetsData>>& list) {
    assets = ok && list ? list->size() : 0;
  });
  ASSERT_TRUE(RunUntil([&] { return assets.has_value(); }));
  EXPECT_EQ(*assets, 3u);

  std::optional<float> balance;
  net().FetchAssetsResult(25, "USD", "20101", [&](bool ok, const std::string&, const std::optional<AssetsData>& data) {
    balance = ok && data ? data->amount : -1;
  });
  ASSERT_TRUE(RunUntil([&] { return balance.has_value(); }));
  EXPECT_EQ(*balance, 25);
  EXPECT_EQ(LogInBeside().info.extensions, archive);

  std::optional<std::string> refusal;
  net().FetchAssetsResult(
      -5, "LUCKY_SLOT", "20301",
      [&](bool ok, const std::string& msg, const std::optional<AssetsData>&) { refusal = ok ? "accepted" : msg; });
  ASSERT_TRUE(RunUntil([&] { return refusal.has_value(); }));
  EXPECT_EQ(refusal->substr(0, 4), "2003");

  std::optional<int64_t> seconds;
  net().FetchNow([&](bool ok, const std::string&, int64_t value) { seconds = ok ? value : -1; });
  ASSERT_TRUE(RunUntil([&] { return seconds.has_value(); }));
  EXPECT_EQ(*seconds, NowMs() / 1000);
}

TEST_F(ServerClientInteropTest, WalletOperations) {
  LogIn();
  ASSERT_EQ(Change(LogInBeside().token, "30", "USD").code, 0);
  std::optional<size_t> offers;
  net().FetchWithdrawList(8,
                          [&](bool ok, const std::string&, float, const std::optional<std::vector<WithdrawData>>& l) {
                            offers = ok && l ? l->size() : 0;
                          });
  ASSERT_TRUE(RunUntil([&] { return offers.has_value(); }));
  EXPECT_EQ(*offers, 3u);

  std::optional<std::string> account;
  net().FetchWithdrawResult(8, "Paypal", "a&b=c+d@example.com", 10,
                            [&](bool ok, const std::string& msg, const std::optional<WithdrawResultData>& data) {
                              account = ok && data ? data->paymentAccount : "failed " + msg;
                            });
  ASSERT_TRUE(RunUntil([&] { return account.has_value(); }));
  EXPECT_EQ(*account, "a&b=c+d@example.com");

  std::optional<float> total;
  net().FetchWithdrawHistory(8, [&](bool ok, const std::string&, float sum, const auto& list) {
    total = ok && list && list->size() == 1 ? sum : -1;
  });
  ASSERT_TRUE(RunUntil([&] { return total.has_value(); }));
  EXPECT_EQ(*total, 10);
}

TEST_F(ServerClientInteropTest, LottoOperations) {
  LogIn();
  std::optional<bool> ticket;
  LettoNumber numbers;
  numbers.blueNumbers = {3, 14, 15, 9, 26};
  numbers.redNumber = 5;
  net().FetchLetto(1, numbers, "", [&](bool ok, const std::string&, const std::optional<LettoResponse>& data) {
    ticket = ok && data && data->progress && data->progress->current && data->progress->current->list.size() == 1;
  });
  ASSERT_TRUE(RunUntil([&] { return ticket.has_value(); }));
  EXPECT_TRUE(*ticket);

  std::optional<bool> pages;
  net().FetchLettoHistory(10, 1, [&](bool ok, const std::string&, const auto& list) { pages = ok && list; });
  ASSERT_TRUE(RunUntil([&] { return pages.has_value(); }));
  EXPECT_TRUE(*pages);
}

TEST_F(ServerClientInteropTest, GameServerOperations) {
  LogIn();
  GameNetworkManager& games = client.runtime().Get<GameNetworkManager>();
  std::optional<int32_t> day;
  games.FetchGameInfo(server_paths::GAME_CODE_SIGNIN, [&](bool ok, int32_t, const std::string&,
                                                          const std::optional<GameServerData>& data) {
    day =
        ok && data && data->extensions && data->extensions->GameSignin ? data->extensions->GameSignin->currentDay : -1;
  });
  ASSERT_TRUE(RunUntil([&] { return day.has_value(); }));
  EXPECT_EQ(*day, 1);

  std::optional<float> award;
  games.FetchGameReward(server_paths::GAME_CODE_SIGNIN,
                        [&](bool ok, int32_t, const std::string&, const std::optional<GameServerData>& data) {
                          award = ok && data && !data->awards.empty() ? data->awards[0].amount : -1;
                        });
  ASSERT_TRUE(RunUntil([&] { return award.has_value(); }));
  EXPECT_EQ(*award, 1000);

  std::optional<int32_t> refused;
  games.FetchGameReward(server_paths::GAME_CODE_SIGNIN,
                        [&](bool ok, int32_t code, const std::string&, const std::optional<GameServerData>&) {
                          refused = ok ? 0 : code;
                        });
  ASSERT_TRUE(RunUntil([&] { return refused.has_value(); }));
  EXPECT_EQ(*refused, 40002);
}

TEST_F(ServerClientInteropTest, TheStrategyDocumentReplacesEveryBuiltInStrategy) {
  ConfigNetworkManager& strategies = client.runtime().Get<ConfigNetworkManager>();
  std::optional<bool> ok;
  strategies.FetchStrategy("scratch_cash,slot_cash,turntable_cash,box_cash,4,ad_native,isUpdate", "",
                           [&](bool success, const std::string&) { ok = success; });
  ASSERT_TRUE(RunUntil([&] { return ok.has_value(); }));
  ASSERT_TRUE(*ok);
  ASSERT_TRUE(strategies.scratchStrategy);
  EXPECT_EQ(strategies.scratchStrategy->motivatedConfig.version, "glorvin-scratch-1") << "not the built-in one";
  EXPECT_EQ(strategies.scratchStrategy->cards.size(), 60u);
  ASSERT_TRUE(strategies.turntableStrategy);
  EXPECT_EQ(strategies.turntableStrategy->motivatedConfig.version, "glorvin-turntable-1");
  ASSERT_TRUE(strategies.updateStrategy);
  EXPECT_EQ(strategies.updateStrategy->isUpdate, 0);
}

// Every kind of fault the server can inject reaches the client's caller as the defined failure:
// no record, a message, exactly one callback, and no crash.
TEST_F(ServerClientInteropTest, EveryInjectedFaultReachesTheCallerAsAFailure) {
  LogIn();
  struct Case {
    const char* name;
    Fault fault;
    const char* accountMsg;  // expected failure message of the balance query
  };
  const Case cases[] = {
      {"http status", Fault{.path = "/api/v1/account", .status = 503}, ""},
      {"garbage body", Fault{.path = "/api/v1/account", .garbage = true}, ""},
      {"wrong key", Fault{.path = "/api/v1/account", .wrongKey = true}, ""},
      {"reply code", Fault{.path = "/api/v1/account", .code = 1234}, "1234"},
      {"slower than the time-out", Fault{.path = "/api/v1/account", .delayMs = 2500}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(server().Faults()->Set(c.fault));
    int calls = 0;
    std::optional<std::string> message;
    bool hadRecord = true;
    net().FetchAccount(-1, [&](bool ok, const std::string& msg, const std::optional<std::vector<AssetsData>>& list) {
      ++calls;
      message = ok ? "success" : msg;
      hadRecord = list.has_value();
    });
    ASSERT_TRUE(RunUntil([&] { return message.has_value(); }));
    EXPECT_EQ(*message, c.accountMsg);
    EXPECT_FALSE(hadRecord);
    for (int i = 0; i < 5; ++i) client.Step();
    EXPECT_EQ(calls, 1);
    server().Faults()->ClearAll();
  }

  // The game-server channel reports the same faults with code -1 (or the reply's code).
  struct GameCase {
    const char* name;
    Fault fault;
    int32_t code;
  };
  const GameCase gameCases[] = {
      {"http status", Fault{.path = "/api/v1/game/start", .status = 500}, -1},
      {"garbage body", Fault{.path = "/api/v1/game/start", .garbage = true}, -1},
      {"wrong key", Fault{.path = "/api/v1/game/start", .wrongKey = true}, -1},
      {"reply code", Fault{.path = "/api/v1/game/start", .code = 777}, 777},
  };
  GameNetworkManager& games = client.runtime().Get<GameNetworkManager>();
  for (const GameCase& c : gameCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(server().Faults()->Set(c.fault));
    std::optional<int32_t> code;
    games.FetchGameInfo(server_paths::GAME_CODE_BOX,
                        [&](bool ok, int32_t replyCode, const std::string&, const std::optional<GameServerData>& data) {
                          code = ok ? 0 : replyCode;
                          EXPECT_FALSE(ok && !data);
                        });
    ASSERT_TRUE(RunUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, c.code);
    server().Faults()->ClearAll();
  }
}

TEST_F(ServerClientInteropTest, ASuspendedVisitorOpensTheAccountAlertOncePerRun) {
  LogIn();
  int alerts = 0;
  Connection alertSeen = client.runtime().Get<AccountEvents>().onSuspended.Connect([&] { ++alerts; });
  ASSERT_TRUE(server().Admin({"suspend", "100001"}));
  for (int i = 0; i < 2; ++i) {
    std::optional<std::string> message;
    net().FetchAccount(-1, [&](bool ok, const std::string& msg, const auto&) { message = ok ? "success" : msg; });
    ASSERT_TRUE(RunUntil([&] { return message.has_value(); }));
    EXPECT_EQ(*message, "9");
  }
  std::optional<int32_t> code;
  client.runtime().Get<GameNetworkManager>().FetchGameInfo(
      server_paths::GAME_CODE_SIGNIN,
      [&](bool ok, int32_t replyCode, const std::string&, const auto&) { code = ok ? 0 : replyCode; });
  ASSERT_TRUE(RunUntil([&] { return code.has_value(); }));
  EXPECT_EQ(*code, 9);
  EXPECT_EQ(alerts, 1);
}

}  // namespace
}  // namespace glorvin::server::test
