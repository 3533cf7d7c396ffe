#include "core/Configuration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace glorvin {
namespace {

TEST(Configuration, LaterSourcesWinAndNestedKeysUseDots) {
  Configuration config;
  ASSERT_TRUE(config.LoadText(R"({"account_url":"https://a.test","sdk":{"app_key":"FILEKEY","fyber_id":"1"},
                                  "account_timeout_ms":"2500"})"));
  ASSERT_TRUE(config.LoadText(R"({"sdk":{"app_key":"SECOND"}})"));
  EXPECT_EQ(config.Text("sdk.app_key"), "SECOND");
  EXPECT_EQ(config.Text("sdk.fyber_id"), "1") << "merging keeps the other nested keys";
  EXPECT_EQ(config.Int("account_timeout_ms", 30000), 2500);
  EXPECT_EQ(config.Int("missing", 30000), 30000);
  EXPECT_EQ(config.Text("missing.deeper"), "");

  setenv("GLORVIN_SDK_APP_KEY", "ENVKEY", 1);
  setenv("GLORVIN_ACCOUNT_URL", "https://env.test", 1);
  config.ApplyEnvironment();
  unsetenv("GLORVIN_SDK_APP_KEY");
  unsetenv("GLORVIN_ACCOUNT_URL");
  EXPECT_EQ(config.Text("sdk.app_key"), "ENVKEY");
  EXPECT_EQ(config.Text("account_url"), "https://env.test");

  const auto key = Configuration::KeyForFlag("--sdk-app-key");
  ASSERT_TRUE(key);
  config.Set(*key, std::string("FLAGKEY"));
  EXPECT_EQ(config.Text("sdk.app_key"), "FLAGKEY");
}

TEST(Configuration, FlagAndEnvironmentNames) {
  EXPECT_EQ(Configuration::KeyForFlag("--account-url"), "account_url");
  EXPECT_EQ(Configuration::KeyForFlag("--ab-test-secret"), "ab_test_secret");
  EXPECT_EQ(Configuration::KeyForFlag("--headless"), std::nullopt);
  EXPECT_EQ(Configuration::KeyForFlag("account-url"), std::nullopt);
  EXPECT_EQ(Configuration::EnvironmentName("aes_iv"), "GLORVIN_AES_IV");
  EXPECT_TRUE(Configuration::IsSecret("aes_key"));
  EXPECT_TRUE(Configuration::IsSecret("ab_test_secret"));
  EXPECT_TRUE(Configuration::IsSecret("sdk.fyber_token"));
  EXPECT_FALSE(Configuration::IsSecret("account_url"));
}

TEST(Configuration, AFlagIsOnForTrueOneOrAnyOtherNumber) {
  Configuration config;
  ASSERT_TRUE(config.LoadText(R"({"a": true, "b": false, "c": 1, "d": 0, "e": "1", "f": "true", "g": "yes",
                                  "h": "0", "sdk": {"videos_unavailable": 2}})"));
  struct Row {
    const char* key;
    bool on;
  };
  for (const Row& row :
       {Row{"a", true}, Row{"b", false}, Row{"c", true}, Row{"d", false}, Row{"e", true}, Row{"f", true},
        Row{"g", false}, Row{"h", false}, Row{"missing", false}, Row{"sdk.videos_unavailable", true}}) {
    EXPECT_EQ(config.Flag(row.key), row.on) << row.key;
  }
  // The command line and the environment give texts.
  ASSERT_EQ(Configuration::KeyForFlag("--sdk-videos-unavailable"), "sdk.videos_unavailable");
  config.Set("sdk.videos_unavailable", std::string("0"));
  EXPECT_FALSE(config.Flag("sdk.videos_unavailable"));
}

TEST(Configuration, BrokenFilesAreReportedNotFatal) {
  Configuration config;
  EXPECT_FALSE(config.LoadText("{not json"));
  EXPECT_FALSE(config.LoadText("[1,2]"));
  EXPECT_FALSE(config.LoadFile("/nonexistent/glorvin.json"));
  const auto path = std::filesystem::temp_directory_path() / "glorvin-config-test.json";
  std::ofstream(path) << R"({"version_name":"2.0.1"})";
  EXPECT_TRUE(config.LoadFile(path.string()));
  EXPECT_EQ(config.Text("version_name"), "2.0.1");
  std::filesystem::remove(path);
}

TEST(Configuration, AFileNestedPastItsDepthIsRefusedAndChangesNothing) {
  Configuration config;
  ASSERT_TRUE(config.LoadText(R"({"sdk": {"app_key": "kept"}})"));
  // Deep enough to overflow the stack of a recursive merge, were it read.
  const std::string deep = "{\"sdk\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  const auto refused = config.LoadText(deep);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.ErrorText(), "not a configuration: nested deeper than 32 levels");
  EXPECT_EQ(config.Text("sdk.app_key"), "kept");
  std::string nested = "1";
  for (size_t i = 1; i < Configuration::MAX_DEPTH; ++i) nested = "{\"a\":" + nested + "}";
  EXPECT_TRUE(config.LoadText("{\"deep\":" + nested + "}")) << "as deep as the limit is taken";
}

}  // namespace
}  // namespace glorvin
