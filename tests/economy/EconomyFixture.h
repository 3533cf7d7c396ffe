#pragma once
// A test runtime with the economy on top: the server day set as a login sets it (device and
// server clocks agree), the economy started as the app starts it, the fake HTTP client polled in
// the frame's Http stage, and, for the device cases, a scripted native SDK.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/Configuration.h"
#include "core/DateTime.h"
#include "economy/BusyEvents.h"
#include "economy/EconomyServices.h"
#include "economy/RemoteArchiveManager.h"
#include "net/ConfigNetworkManager.h"
#include "net/EncryptionHelper.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "sdk/Kiv.h"
#include "support/FakeHttpClient.h"
#include "support/TestRuntime.h"
#include "support/sdk/ScriptedSdk.h"
#include "wire/GameStrategies.h"
#include "wire/StrategyDocument.h"
#include "wire/StrategyGateway.h"

namespace glorvin::test {

// 2026-03-02 00:00:00, the first server day of the tests.
inline constexpr int64_t TEST_DAY = 1772409600;

inline MotivatedConfig Motivation(int32_t beginTimes, int32_t motivatedRate, int32_t interval, float duration,
                                  int32_t maxTimes, std::string version = "v1") {
  MotivatedConfig config;
  config.beginTimes = beginTimes;
  config.motivatedRate = motivatedRate;
  config.interval = interval;
  config.duration = duration;
  config.maxTimes = maxTimes;
  config.version = std::move(version);
  return config;
}

// A document item carrying `strategy` as its variable's JSON text.
template <class S>
StrategyItem Item(const char* code, std::string version, const S& strategy) {
  return StrategyItem{code, std::move(version), {StrategyVar{code, ToJsonText(strategy)}}};
}

// The gateway's reply carrying `items`.
inline std::string GatewayReply(const std::vector<StrategyItem>& items) {
  StrategyListData list;
  list.items = items;
  BaseStrategy reply;
  reply.data = BaseDataStrategy{ToJsonText(list), "", 0};
  return ToJsonText(reply);
}

class EconomyFixture : public ::testing::Test {
 protected:
  struct Setup {
    bool withSdk = false;
    uint64_t seed = 12345;
  };

  EconomyFixture() : EconomyFixture(Setup{}) {}
  explicit EconomyFixture(Setup setup) : t(setup.seed) {
    if (setup.withSdk) sdk = &t.runtime().Install<NativeSdk>(std::make_unique<ScriptedSdk>());
    http = &t.runtime().Install<HttpClient>(std::make_unique<FakeHttpClient>());
    poll = t.runtime().OnFrame(FrameStage::Http, [this] { http->Poll(); });
    Configuration& config = t.runtime().Get<Configuration>();
    config.Set("account_url", std::string("https://account.test"));
    config.Set("game_url", std::string("https://game.test"));
    config.Set("strategy_url", std::string("https://gateway.test"));
    config.Set("aes_key", std::string("0123456789abcdef"));
    config.Set("aes_iv", std::string("fedcba9876543210"));
    t.runtime().Get<Kiv>();
    SetDeviceTime(TEST_DAY + 10);
    const std::string now = DateTime::FromSeconds(TEST_DAY + 10).ToString();
    app().ApplyLoginTime(now, now);
    StartEconomy(t.runtime());
    BusyEvents& busy = t.runtime().Get<BusyEvents>();
    busyWatch.push_back(busy.onBusyStarted.Connect([this] { overlay.push_back("show"); }));
    busyWatch.push_back(busy.onBusyEnded.Connect([this] { overlay.push_back("hide"); }));
  }

  AppConfig& app() { return t.runtime().Get<AppConfig>(); }
  Settings& settings() { return t.runtime().Get<Settings>(); }
  RemoteArchive& archive() { return t.runtime().Get<RemoteArchiveManager>().remoteArchive; }
  Runtime& runtime() { return t.runtime(); }

  // Local wall-clock seconds of the device (local offset 0).
  void SetDeviceTime(int64_t seconds) { t.clock().SetUtcMilliseconds(seconds * 1000); }
  void Advance(double seconds) { t.clock().Advance(seconds); }
  // Seconds since the start of the current server day.
  void SetTimeIntoDay(int64_t seconds) { SetDeviceTime(app().DATA_SECONDS + seconds); }
  std::string Dated(const std::string& name) { return app().DateText() + name; }
  ConfigNetworkManager& gateway() { return t.runtime().Get<ConfigNetworkManager>(); }
  // Applies a document as start-up does.
  void Accept(const std::vector<StrategyItem>& items) { gateway().HandleData(items); }
  // The plain text of an encrypted POST body.
  static std::string Open(const std::string& body) {
    auto plain = EncryptionHelper::AESDecrypt(body, "0123456789abcdef", "fedcba9876543210");
    EXPECT_TRUE(plain.Ok());
    return plain.Ok() ? *plain : std::string();
  }
  // Runs frames until nothing more is answered (the fake client answers in the next poll).
  void Frames(int count = 3) {
    for (int i = 0; i < count; ++i) t.Step(0);
  }

  TestRuntime t;
  ScriptedSdk* sdk = nullptr;
  FakeHttpClient* http = nullptr;
  Connection poll;
  std::vector<std::string> overlay;
  std::vector<Connection> busyWatch;
};

class DeviceEconomyFixture : public EconomyFixture {
 protected:
  DeviceEconomyFixture() : EconomyFixture(Setup{true}) {}
};

}  // namespace glorvin::test
