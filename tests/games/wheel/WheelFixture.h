#pragma once
// The view layer with the game's screens and the wheel's components, a wheel strategy in the
// gateway with the managers built from it, and the wheel opened through the game registry as the
// main screen's tab opens it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppConfig.h"
#include "core/DateTime.h"
#include "economy/GameManager.h"
#include "economy/GameStrategyManagers.h"
#include "games/wheel/TurntableGame.h"
#include "games/wheel/TurntableGameModule.h"
#include "net/ConfigNetworkManager.h"
#include "platform/HttpClient.h"
#include "support/FakeHttpClient.h"
#include "ui/UiFixture.h"
#include "ui/startup/GameScreens.h"
#include "wire/AssetType.h"

namespace glorvin::test {

inline TurntableItemStrategy WheelPrize(std::string id, float amount, const char* currency = "GOLD",
                                        int32_t weight = 1) {
  TurntableItemStrategy prize;
  prize.id = std::move(id);
  prize.amount = amount;
  prize.currencyCode = currency;
  prize.awardType = AssetNumber(AssetTypeOf(std::string_view(currency)));
  prize.weight = weight;
  return prize;
}

class WheelFixture : public ::testing::Test, public UiFixture {
 protected:
  WheelFixture() {
    runtime().Install<HttpClient>(std::make_unique<FakeHttpClient>());
    // The server day begins now, as a login makes it.
    const std::string now = DateTime::FromSeconds(rt.clock().UtcMilliseconds() / 1000).ToString();
    runtime().Get<AppConfig>().ApplyLoginTime(now, now);
    GameScreens::Install(runtime());
    TurntableGameModule::Install(runtime());
  }

  // Eight coin prizes of 100 … 800, ids "1" … "8", and four free spins a day.
  void UseStrategy(std::vector<TurntableItemStrategy> prizes = EightPrizes()) {
    TurntableStrategy strategy;
    strategy.motivatedConfig.beginTimes = 4;
    strategy.motivatedConfig.motivatedRate = 3;
    strategy.motivatedConfig.maxTimes = 2;
    strategy.motivatedConfig.duration = 60;
    strategy.motivatedConfig.version = "test";
    strategy.configs = std::move(prizes);
    runtime().Get<ConfigNetworkManager>().turntableStrategy = strategy;
    runtime().Get<GameStrategyManagers>().Rebuild();
  }
  static std::vector<TurntableItemStrategy> EightPrizes() {
    std::vector<TurntableItemStrategy> prizes;
    for (int i = 1; i <= 8; ++i) prizes.push_back(WheelPrize(std::to_string(i), 100.0f * static_cast<float>(i)));
    return prizes;
  }

  TurntableGame& OpenWheel() {
    TurntableGame* game = runtime().Get<GameManager>().Enter<TurntableGame>();
    EXPECT_NE(game, nullptr);
    Frames(2);
    return *game;
  }
};

}  // namespace glorvin::test
