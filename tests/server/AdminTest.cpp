// Operator commands from another process, persistence across restarts, and the command line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "server/ServerCommandLine.h"
#include "server/ServerFixture.h"
#include "wire/Crypto.h"

namespace glorvin::server::test {
namespace {

namespace paths = server_paths;

struct CommandRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

CommandRun Command(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment = {},
                   const std::function<void(GlorvinServer&)>& whileRunning = nullptr) {
  std::ostringstream out;
  std::ostringstream err;
  CommandRun run;
  run.exitCode = ServerCommandLine::Run(
      args, out, err,
      [&environment](const char* name) -> const char* {
        auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
      },
      [&whileRunning](GlorvinServer& server) {
        if (whileRunning) whileRunning(server);
      });
  run.out = out.str();
  run.err = err.str();
  return run;
}

class ServerAdminTest : public ServerFixture {
 protected:
  void SetUp() override { Start(); }

  struct CapturedLog {
    std::mutex guard;
    std::vector<std::string> lines;
  };
  // The server restarted with its log lines kept from here on.
  std::shared_ptr<CapturedLog> CaptureLog() {
    Stop();
    auto log = std::make_shared<CapturedLog>();
    options.log = [log](ServerLogLevel, std::string_view line) {
      std::lock_guard lock(log->guard);
      log->lines.emplace_back(line);
    };
    Start();
    return log;
  }

  CommandRun Admin(const std::vector<std::string>& command) {
    std::vector<std::string> args = {"admin", "--db", DatabasePath()};
    args.insert(args.end(), command.begin(), command.end());
    return Command(args);
  }
};

TEST_F(ServerAdminTest, ListAndShowReportVisitorsWithoutTheirAccounts) {
  const Session first = Login("gaid-secret-1");
  const Session second = Login("gaid-secret-2");
  ASSERT_EQ(Change(first.token, "1500", "GOLD", "20001").code, 0);
  ASSERT_EQ(Change(first.token, "10", "USD", "20101").code, 0);
  WithdrawRequestModel form;
  form.assetType = 8;
  form.paymentTypeCode = "Paypal";
  form.paymentAccount = "private.payee@example.com";
  form.paymentAmount = 10;
  ASSERT_EQ(Form(form, first.token).code, 0);

  CommandRun list = Admin({"list"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_NE(list.out.find(first.info.uid + " created 2024-03-04 10:00:00 GOLD=1500 USD=0"), std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find(second.info.uid), std::string::npos);

  CommandRun show = Admin({"show", first.info.uid});
  ASSERT_EQ(show.exitCode, 0) << show.err;
  EXPECT_NE(show.out.find("GOLD +1500 = 1500 20001"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("USD -10 = 0 withdraw paypal-10"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("cash Paypal 10 under review"), std::string::npos) << show.out;
  for (const CommandRun& run : {list, show}) {
    EXPECT_EQ(run.out.find("private.payee"), std::string::npos);
    EXPECT_EQ(run.out.find("gaid-secret"), std::string::npos);
    EXPECT_EQ(run.out.find(first.token), std::string::npos);
  }
}

TEST_F(ServerAdminTest, SuspendingFromAnotherProcessReachesTheRunningServer) {
  const Session session = Login("gaid-1");
  CommandRun suspend = Admin({"suspend", session.info.uid});
  ASSERT_EQ(suspend.exitCode, 0) << suspend.err;
  EXPECT_EQ(Post(paths::NOW, ToJsonText(BaseRequestModel{}), session.token).code, 9);
  EXPECT_NE(Admin({"list"}).out.find("suspended"), std::string::npos);
  ASSERT_EQ(Admin({"unsuspend", session.info.uid}).exitCode, 0);
  EXPECT_EQ(Post(paths::NOW, ToJsonText(BaseRequestModel{}), session.token).code, 0);
}

TEST_F(ServerAdminTest, RefusedCommandsSayWhy) {
  Login("gaid-1");
  struct Case {
    std::vector<std::string> command;
    const char* says;
  } cases[] = {
      {{"suspend", "999999"}, "no visitor 999999"},
      {{"show", "nobody"}, "no visitor nobody"},
      {{"settle", "42"}, "no withdrawal 42"},
      {{"fail", "x1"}, "no withdrawal x1"},
      {{"launch"}, "usage"},
      {{"explode", "100001"}, "unknown command"},
      {{"list", "extra"}, "usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    CommandRun run = Admin(c.command);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_EQ(Command({"admin", "list"}).exitCode, 2) << "no database";
}

TEST_F(ServerAdminTest, AGrantCreditsTheVisitorWhileTheServerRunsAndIsRefusedWithAReason) {
  const Session session = Login("gaid-1");
  CommandRun granted = Admin({"grant", session.info.uid, "USD", "25.5"});
  ASSERT_EQ(granted.exitCode, 0) << granted.err;
  EXPECT_NE(granted.out.find("granted 25.5 USD"), std::string::npos) << granted.out;
  EXPECT_EQ(Balance(session.token, "USD"), 25.5f);
  ASSERT_EQ(Admin({"grant", session.info.uid, "GOLD", "60000"}).exitCode, 0);
  EXPECT_EQ(Balance(session.token, "GOLD"), 60000);
  EXPECT_NE(Admin({"show", session.info.uid}).out.find("USD +25.5 = 25.5 grant"), std::string::npos);

  struct Case {
    std::vector<std::string> command;
    const char* says;
  } cases[] = {
      {{"grant", "nobody", "GOLD", "5"}, "no visitor nobody"},
      {{"grant", session.info.uid, "EUR", "5"}, "the asset is GOLD, LUCKY_SLOT or USD"},
      {{"grant", session.info.uid, "GOLD", "0.0000001"}, "above 0"},
      {{"grant", session.info.uid, "GOLD", "0"}, "above 0"},
      {{"grant", session.info.uid, "GOLD", "lots"}, "above 0"},
      {{"grant", session.info.uid, "GOLD"}, "usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    CommandRun run = Admin(c.command);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_EQ(Balance(session.token, "GOLD"), 60000);
}

TEST_F(ServerAdminTest, EverythingSurvivesARestartOnTheSameDatabase) {
  Session session = Login("gaid-1");
  ASSERT_EQ(Change(session.token, "30", "USD", "20101", R"({"version":3})").code, 0);
  ASSERT_EQ(Game(paths::GAME_REWARD, paths::GAME_CODE_REGISTER, session.token).code, 0);
  ASSERT_EQ(Game(paths::GAME_REWARD, paths::GAME_CODE_SIGNIN, session.token).code, 0);
  ASSERT_EQ(Game(paths::GAME_REWARD, paths::GAME_CODE_SCRATCH, session.token).code, 0);
  WithdrawRequestModel form;
  form.assetType = 8;
  form.paymentTypeCode = "Paypal";
  form.paymentAccount = "payee@example.com";
  form.paymentAmount = 10;
  ASSERT_EQ(Form(form, session.token).code, 0);
  const float gold = Balance(session.token, "GOLD");
  const float cash = Balance(session.token, "USD");
  const std::string oldToken = session.token;

  Restart();
  EXPECT_EQ(Balance(oldToken, "USD"), cash) << "tokens are kept";
  session = Login("gaid-1");
  EXPECT_EQ(session.info.uid, "100001");
  EXPECT_EQ(session.info.extensions, R"({"version":3})");
  EXPECT_EQ(Balance(session.token, "GOLD"), gold);
  EXPECT_EQ(Game(paths::GAME_REWARD, paths::GAME_CODE_REGISTER, session.token).code, 40002);
  EXPECT_EQ(Game(paths::GAME_REWARD, paths::GAME_CODE_SIGNIN, session.token).code, 40002);
  EXPECT_EQ(Game(paths::GAME_INFO, paths::GAME_CODE_SCRATCH, session.token).As<GameServerData>().currentLevel, 2);
  WithdrawRequestModel history;
  history.assetType = 8;
  EXPECT_EQ(Get(paths::WITHDRAW_HISTORY, ToQueryText(history), session.token).As<WithdrawHistoryData>().list.size(),
            1u);
  EXPECT_EQ(Login("gaid-2").info.uid, "100002");
}

TEST_F(ServerAdminTest, TheLogNeverShowsKeysTokensOrAccounts) {
  const std::shared_ptr<CapturedLog> log = CaptureLog();
  const Session session = Login("gaid-private", "aid-private");
  ASSERT_EQ(Change(session.token, "10", "USD").code, 0);
  EXPECT_EQ(Change("not-" + session.token, "10", "USD").code, 1003);
  WithdrawRequestModel form;
  form.assetType = 8;
  form.paymentTypeCode = "Paypal";
  form.paymentAccount = "private.payee@example.com";
  form.paymentAmount = 10;
  ASSERT_EQ(Form(form, session.token).code, 0);
  form.paymentAccount = "no-address-private";
  EXPECT_EQ(Form(form, session.token).code, 2102);
  Stop();

  std::lock_guard lock(log->guard);
  ASSERT_FALSE(log->lines.empty());
  bool sawWithdrawal = false;
  for (const std::string& line : log->lines) {
    SCOPED_TRACE(line);
    sawWithdrawal = sawWithdrawal || line.find("withdrawal") != std::string::npos;
    for (const std::string& secret : {session.token, std::string(AES_KEY), std::string(AES_IV), std::string(ASSET_KEY),
                                      std::string(AB_SECRET), std::string("private")}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << secret;
    }
  }
  EXPECT_TRUE(sawWithdrawal);
}

TEST_F(ServerAdminTest, ClientTextsCannotForgeLinesInTheLogOrTheReports) {
  const std::shared_ptr<CapturedLog> log = CaptureLog();
  const Session session = Login("gaid-1");
  const std::string forged = "x\nwithdrawal 99 by visitor 100001\r";
  AssetRequestModel change;
  change.amount = "5";
  change.assetType = "GOLD";
  change.transactionType = "20101";
  change.eventName = forged;
  change.rd = NextRd();
  change.secret = Md5Hex(std::string(ASSET_KEY) + change.rd + ASSET_KEY);
  ASSERT_EQ(Post(paths::BALANCE_CHANGE, ToJsonText(change), session.token).code, 0);
  change.transactionType = forged;
  change.rd = NextRd();
  change.secret = Md5Hex(std::string(ASSET_KEY) + change.rd + ASSET_KEY);
  EXPECT_EQ(Post(paths::BALANCE_CHANGE, ToJsonText(change), session.token).code, 2006);
  EXPECT_EQ(Game(paths::GAME_INFO, forged, session.token).code, 40001);
  EXPECT_EQ(Get(paths::ACCOUNT, "currencies=" + forged + "&random=1&", session.token).code, 2004);

  const CommandRun show = Admin({"show", session.info.uid});
  ASSERT_EQ(show.exitCode, 0) << show.err;
  EXPECT_NE(show.out.find("x\\nwithdrawal 99 by visitor 100001\\r\n"), std::string::npos) << show.out;
  EXPECT_EQ(show.out.find("\nwithdrawal 99"), std::string::npos) << show.out;
  Stop();
  std::lock_guard lock(log->guard);
  int quoted = 0;
  for (const std::string& line : log->lines) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    quoted += line.find("x\\nwithdrawal 99") != std::string::npos;
  }
  EXPECT_EQ(quoted, 3) << "the refused transaction, game and asset are each named once";
}

class ServerCommandLineTest : public ::testing::Test {};

TEST_F(ServerCommandLineTest, HelpPrintsTheUsage) {
  for (const char* flag : {"--help", "-h"}) {
    CommandRun run = Command({flag});
    EXPECT_EQ(run.exitCode, 0) << flag;
    EXPECT_EQ(run.out.rfind("usage: glorvin-server --db FILE", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(ServerCommandLineTest, RefusesWhatItDoesNotUnderstand) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{}, "--db FILE is needed"},
      {{"--port", "80"}, "--db FILE is needed"},
      {{"--db", "x.db", "--port", "70000"}, "--port must be"},
      {{"--db", "x.db", "--port", "eighty"}, "--port must be"},
      {{"--db", "x.db", "--port"}, "--port needs a value"},
      {{"--db", "x.db", "--verbose"}, "unknown argument --verbose"},
      {{"admin", "--db", "x.db"}, "admin needs a command"},
      {{"admin", "--db", "x.db", "--force", "list"}, "unknown admin flag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    CommandRun run = Command(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
  }
}

TEST_F(ServerCommandLineTest, KeysComeFromTheFileThenTheEnvironmentThenTheFlags) {
  const std::string folder = ::testing::TempDir();
  const std::string config = folder + "/glorvin-server-keys.json";
  {
    std::ofstream file(config);
    file << R"({"account_url": "ignored", "aes_key": "aaaaaaaaaaaaaaaa", "aes_iv": "bbbbbbbbbbbbbbbb",
                "asset_key": "file-asset", "ab_test_key": "file-ab", "ab_test_secret": "file-secret"})";
  }
  Result<ServerCommandLine> line =
      ServerCommandLine::Parse({"--db", "x.db", "--config", config, "--ab-test-secret", "flag-secret"});
  ASSERT_TRUE(line) << line.ErrorText();
  const std::map<std::string, std::string> environment = {{"GLORVIN_ASSET_KEY", "env-asset"},
                                                          {"GLORVIN_AB_TEST_SECRET", "env-secret"}};
  Result<ServerOptions> options = line->Options([&environment](const char* name) -> const char* {
    auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
  ASSERT_TRUE(options) << options.ErrorText();
  EXPECT_EQ(options->keys.aesKey, "aaaaaaaaaaaaaaaa");
  EXPECT_EQ(options->keys.assetKey, "env-asset");
  EXPECT_EQ(options->keys.abTestKey, "file-ab");
  EXPECT_EQ(options->keys.abTestSecret, "flag-secret");

  Result<ServerCommandLine> shortKey = ServerCommandLine::Parse({"--db", "x.db", "--config", config, "--aes-iv", "x"});
  ASSERT_TRUE(shortKey);
  Result<ServerOptions> refused = shortKey->Options(nullptr);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.ErrorText().find("aes_iv must be 16 characters"), std::string::npos);
  EXPECT_EQ(refused.ErrorText().find("bbbbbbbbbbbbbbbb"), std::string::npos) << "keys are never repeated";
  std::remove(config.c_str());
}

TEST_F(ServerCommandLineTest, RunsTheServerUntilAskedToStop) {
  const std::string db = ::testing::TempDir() + "/glorvin-server-cli.db";
  std::string seenUrl;
  CommandRun run = Command({"--db", db, "--aes-key", AES_KEY, "--aes-iv", AES_IV, "--asset-key", ASSET_KEY,
                            "--ab-test-key", AB_KEY, "--ab-test-secret", AB_SECRET},
                           {}, [&seenUrl](GlorvinServer& server) {
                             seenUrl = server.Url();
                             httplib::Client client("127.0.0.1", server.Port());
                             httplib::Result reply = client.Post(server_paths::NOW, "x", "application/json");
                             ASSERT_TRUE(reply);
                             EXPECT_EQ(reply->status, 200);
                           });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("listening on " + seenUrl), std::string::npos) << run.out;
  EXPECT_EQ((run.out + run.err).find("listening"), (run.out + run.err).rfind("listening")) << "said once";
  EXPECT_NE(run.err.find("POST /api/v1/now -> 1001"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(AES_KEY), std::string::npos);
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((db + suffix).c_str());
}

}  // namespace
}  // namespace glorvin::server::test
