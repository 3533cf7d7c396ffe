#include "EmbeddedServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "ServerLogRelay.h"
#include "base/Log.h"
#include "core/Configuration.h"
#include "server/GlorvinServer.h"

namespace glorvin {
namespace {

class LocalKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("glorvin-keys-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(LocalKeys, FirstRunCreatesPrivateKeysOfTheServersFormsAndLaterRunsReuseThem) {
  Configuration first;
  ASSERT_TRUE(LoadOrCreateLocalKeys(first, dir.string()));
  struct stat st {};
  ASSERT_EQ(stat((dir / "keys.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  struct Form {
    const char* key;
    const char* pattern;
  };
  for (const Form f : {Form{"aes_key", "[0-9a-f]{16}"},
                       {"aes_iv", "[0-9a-f]{16}"},
                       {"asset_key", "[A-Za-z]{6}-[A-Za-z]{6}"},
                       {"ab_test_key", "[A-Z0-9]{24}"},
                       {"ab_test_secret", "[A-Z0-9]{32}"},
                       {"sdk.app_key", "[A-Z0-9]{24}"}}) {
    EXPECT_TRUE(std::regex_match(first.Text(f.key), std::regex(f.pattern))) << f.key << " = " << first.Text(f.key);
  }
  Configuration second;
  ASSERT_TRUE(LoadOrCreateLocalKeys(second, dir.string()));
  EXPECT_EQ(second.Text("aes_key"), first.Text("aes_key"));
  EXPECT_EQ(second.Text("ab_test_secret"), first.Text("ab_test_secret"));
}

TEST_F(LocalKeys, ConfiguredKeysWin) {
  Configuration config;
  config.Set("aes_key", std::string("00112233445566ff"));
  ASSERT_TRUE(LoadOrCreateLocalKeys(config, dir.string()));
  EXPECT_EQ(config.Text("aes_key"), "00112233445566ff");
  EXPECT_FALSE(config.Text("aes_iv").empty());
}

TEST_F(LocalKeys, AnUnreadableKeysFileIsReportedAndKeptForThePlayer) {
  std::ofstream(dir / "keys.json") << "{broken";
  Configuration config;
  const auto result = LoadOrCreateLocalKeys(config, dir.string());
  ASSERT_FALSE(result);
  EXPECT_NE(result.ErrorText().find("keys.json"), std::string::npos);
  std::ifstream in(dir / "keys.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "{broken") << "a damaged file is never overwritten: the server's database depends on its keys";
}

TEST_F(LocalKeys, TheEmbeddedServerStartsOnLoopbackOnlyWithoutConfiguredUrls) {
  Configuration config;
  EXPECT_TRUE(NeedsEmbeddedServer(config));
  Log log;
  auto server = StartEmbeddedServer(config, dir.string(), log);
  ASSERT_TRUE(server) << server.ErrorText();
  EXPECT_TRUE((*server)->Server().Running());
  const std::string url = config.Text("account_url");
  EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
  EXPECT_EQ(config.Text("game_url"), url);
  EXPECT_EQ(config.Text("strategy_url"), url);
  EXPECT_FALSE(NeedsEmbeddedServer(config));
  EXPECT_TRUE(std::filesystem::exists(dir / "server.db"));
}

TEST_F(LocalKeys, TheServersLogReachesTheGamesLogOnTheMainThread) {
  Configuration config;
  Log log;
  std::vector<std::pair<LogLevel, std::string>> seen;
  Connection capture =
      log.onMessage.Connect([&seen](LogLevel level, const std::string& text) { seen.emplace_back(level, text); });
  auto server = StartEmbeddedServer(config, dir.string(), log);
  ASSERT_TRUE(server) << server.ErrorText();
  httplib::Client client("127.0.0.1", (*server)->Server().Port());
  ASSERT_TRUE(client.Post("/api/v1/now", "not sealed", "text/plain"));
  seen.clear();
  (*server)->ForwardLog(log);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, LogLevel::Debug);
  EXPECT_EQ(seen[0].second.rfind("local server: POST /api/v1/now -> 1001", 0), 0u) << seen[0].second;

  ServerLogRelay relay;
  relay.Push(server::ServerLogLevel::Error, "database: database disk image is malformed");
  relay.Forward(log);
  EXPECT_EQ(seen.back(),
            std::make_pair(LogLevel::Error, std::string("local server: database: database disk image is malformed")));
}

TEST_F(LocalKeys, ADamagedServerDatabaseStopsTheStartAndSaysWhatToDo) {
  {
    Configuration config;
    Log log;
    auto server = StartEmbeddedServer(config, dir.string(), log);
    ASSERT_TRUE(server) << server.ErrorText();
  }
  // One page in the middle of the file overwritten, as a failing disk leaves it.
  const std::filesystem::path db = dir / "server.db";
  ASSERT_GT(std::filesystem::file_size(db), 3 * 4096u);
  {
    std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(2 * 4096);
    const std::string garbage(4096, '\x5a');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  Configuration config;
  Log log;
  auto server = StartEmbeddedServer(config, dir.string(), log);
  ASSERT_FALSE(server);
  EXPECT_NE(server.ErrorText().find(db.string() + " is damaged ("), std::string::npos) << server.ErrorText();
  EXPECT_NE(server.ErrorText().find("move it aside, with its -wal and -shm files, to start afresh"), std::string::npos);
}

TEST_F(LocalKeys, TheServersDatabaseIsItsOwnersAlone) {
  Configuration config;
  Log log;
  auto server = StartEmbeddedServer(config, dir.string(), log);
  ASSERT_TRUE(server) << server.ErrorText();
  for (const char* name : {"server.db", "server.db-wal", "server.db-shm"}) {
    struct stat st {};
    ASSERT_EQ(stat((dir / name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
}

TEST_F(LocalKeys, AConfiguredPlanFileIsTheServersAndOneItCannotUseStopsTheStart) {
  std::ofstream(dir / "tokens.json") << R"({"startBalances": [{"currency": "LUCKY_SLOT", "amount": 10}]})";
  std::ofstream(dir / "broken.json") << R"({"startBalances": [{"currency": "LUCKY_SLOT", "amount": -1}]})";
  struct Row {
    std::string plan;
    std::string error;  // empty: the server starts
  };
  for (const Row& row :
       {Row{"tokens.json", ""}, Row{"broken.json", "startBalances[0]"}, Row{"missing.json", "missing.json"}}) {
    SCOPED_TRACE(row.plan);
    std::filesystem::remove(dir / "server.db");
    Configuration config;
    config.Set("server.plan", (dir / row.plan).string());
    Log log;
    auto server = StartEmbeddedServer(config, dir.string(), log);
    if (row.error.empty()) {
      ASSERT_TRUE(server) << server.ErrorText();
      EXPECT_TRUE((*server)->Server().Running());
    } else {
      ASSERT_FALSE(server);
      EXPECT_NE(server.ErrorText().find(row.error), std::string::npos) << server.ErrorText();
      EXPECT_FALSE(config.Has("account_url"));
    }
  }
}

TEST_F(LocalKeys, ConfiguredStrategyItemsTakeThePlaceOfTheBuiltInOnesAndAFileItCannotUseStopsTheStart) {
  std::ofstream(dir / "slot.json") << R"({"items": [{"business_code": "slot_cash", "version_id": "v9",
      "variables": [{"var_key": "slot_cash", "var_value": {"rate": 100, "configs": [], "slots": []}}]}]})";
  std::ofstream(dir / "garbage.json") << "{not json";
  std::ofstream(dir / "no-list.json") << R"({"slot_cash": {}})";
  std::ofstream(dir / "no-code.json") << R"({"items": [{"version_id": "v9"}]})";
  struct Row {
    std::string file;
    std::string error;  // empty: the server starts
  };
  for (const Row& row :
       {Row{"slot.json", ""}, Row{"garbage.json", "are not JSON"}, Row{"no-list.json", "have no \"items\" list"},
        Row{"no-code.json", "an item without a business_code"}, Row{"missing.json", "missing.json"}}) {
    SCOPED_TRACE(row.file);
    Configuration config;
    config.Set("server.strategy_items", (dir / row.file).string());
    Log log;
    auto server = StartEmbeddedServer(config, dir.string(), log);
    if (row.error.empty()) {
      ASSERT_TRUE(server) << server.ErrorText();
    } else {
      ASSERT_FALSE(server);
      EXPECT_NE(server.ErrorText().find(row.error), std::string::npos) << server.ErrorText();
    }
  }
}

}  // namespace
}  // namespace glorvin
