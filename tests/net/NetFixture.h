#pragma once
// A test runtime with the fake HTTP client polled in the frame's Http stage, the settings the
// server channels read, and the analytics events and account suspensions the channels report.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Runtime.h"
#include "core/Configuration.h"
#include "net/AccountEvents.h"
#include "net/Analytics.h"
#include "net/EncryptionHelper.h"
#include "support/FakeHttpClient.h"
#include "support/TestRuntime.h"
#include "wire/Crypto.h"

namespace glorvin::test {

// Values for tests only; real ones come from the configuration file.
inline constexpr const char* TEST_KEY = "0123456789abcdef";
inline constexpr const char* TEST_IV = "fedcba9876543210";
inline constexpr const char* TEST_ASSET_KEY = "test-assetkey";
inline constexpr const char* ACCOUNT_URL = "https://account.test";
inline constexpr const char* GAME_URL = "https://game.test";
inline constexpr const char* STRATEGY_URL = "https://gateway.test";

struct TrackedEvent {
  std::string name;
  std::string id;  // empty for the three-argument form
  std::string value;
  std::string version;
  std::optional<TrackExtras> extras;
};

class RecordingAnalytics final : public Analytics {
 public:
  explicit RecordingAnalytics(std::vector<TrackedEvent>& events) : events_(events) {}
  void Track(const std::string& name, const std::string& value, const std::optional<TrackExtras>& extras) override {
    events_.push_back({name, "", value, "", extras});
  }
  void Track(const std::string& name, const std::string& id, const std::string& value, const std::string& version,
             const std::optional<TrackExtras>& extras) override {
    events_.push_back({name, id, value, version, extras});
  }

 private:
  std::vector<TrackedEvent>& events_;
};

class NetFixture : public ::testing::Test {
 protected:
  NetFixture() {
    http = &t.runtime().Install<HttpClient>(std::make_unique<FakeHttpClient>());
    Configure(t.runtime().Get<Configuration>());
    poll = t.runtime().OnFrame(FrameStage::Http, [this] { http->Poll(); });
    t.runtime().Install<Analytics>(std::make_unique<RecordingAnalytics>(events));
    alertSeen = t.runtime().Get<AccountEvents>().onSuspended.Connect([this] { ++alerts; });
  }

  // The settings every channel reads.
  static void Configure(Configuration& config) {
    config.Set("account_url", std::string(ACCOUNT_URL));
    config.Set("game_url", std::string(GAME_URL));
    config.Set("strategy_url", std::string(STRATEGY_URL));
    config.Set("aes_key", std::string(TEST_KEY));
    config.Set("aes_iv", std::string(TEST_IV));
    config.Set("asset_key", std::string(TEST_ASSET_KEY));
    config.Set("ab_test_key", std::string("abkey"));
    config.Set("ab_test_secret", std::string("absecret"));
    config.Set("version_name", std::string("1.4.0"));
    config.Set("sdk.app_key", std::string("app-key-1"));
    config.Set("strategy_google_id", std::string("00000000-0000-4000-8000-000000000001"));
    config.Set("strategy_bat_id", std::string("00000000-0000-4000-8000-000000000002"));
    config.Set("strategy_white_list", std::string("00000000-0000-4000-8000-000000000003"));
    config.Set("strategy_brand", std::string("Desk"));
    config.Set("strategy_model", std::string("Desk-1"));
  }

  Runtime& runtime() { return t.runtime(); }
  template <class T>
  T& Get() {
    return t.runtime().Get<T>();
  }

  static std::string Seal(std::string_view json) {
    auto sealed = EncryptionHelper::AESEncrypt(json, TEST_KEY, TEST_IV);
    EXPECT_TRUE(sealed.Ok());
    return sealed.Ok() ? *sealed : std::string();
  }
  static std::string Open(std::string_view base64) {
    auto plain = EncryptionHelper::AESDecrypt(base64, TEST_KEY, TEST_IV);
    EXPECT_TRUE(plain.Ok()) << plain.ErrorText();
    return plain.Ok() ? *plain : std::string();
  }
  // The plain query text of an encrypted GET to `base` + `api`.
  static std::string OpenQuery(const HttpRequest& request, std::string_view base, std::string_view api) {
    const std::string prefix = std::string(base) + std::string(api);
    EXPECT_EQ(request.url.substr(0, prefix.size()), prefix);
    auto bytes = Base64UrlDecode(request.url.substr(prefix.size()));
    EXPECT_TRUE(bytes.has_value());
    if (!bytes) return {};
    auto plain = Aes128CbcDecrypt(*bytes, TEST_KEY, TEST_IV);
    EXPECT_TRUE(plain.Ok());
    return plain.Ok() ? *plain : std::string();
  }
  static std::string Header(const HttpRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.headers) {
      if (key == name) return value;
    }
    return "<absent>";
  }
  static std::vector<std::string> HeaderNames(const HttpRequest& request) {
    std::vector<std::string> names;
    for (const auto& header : request.headers) names.push_back(header.first);
    return names;
  }

  // Answers the last request with `json` sealed as the servers seal it and runs a frame.
  void ReplySealed(std::string_view json) {
    ASSERT_TRUE(http->ReplyLast(FakeHttpClient::Ok(Seal(json))));
    t.Step();
  }
  void ReplyPlain(std::string_view body) {
    ASSERT_TRUE(http->ReplyLast(FakeHttpClient::Ok(std::string(body))));
    t.Step();
  }
  void ReplyWith(HttpResponse response) {
    ASSERT_TRUE(http->ReplyLast(std::move(response)));
    t.Step();
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
  }

  // Before the runtime, which records into them until it is gone.
  std::vector<TrackedEvent> events;
  int alerts = 0;
  TestRuntime t;
  FakeHttpClient* http = nullptr;
  Connection poll;
  Connection alertSeen;
};

}  // namespace glorvin::test
