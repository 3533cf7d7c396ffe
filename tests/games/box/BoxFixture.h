#pragma once
// The view layer with the game's screens and the box's pop-ups as the app installs them, a fake
// game server behind the network layer, and an opening granted by it: TreasureManager holds the
// reply whose first award the opened-box pop-up shows.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Configuration.h"
#include "economy/TreasureManager.h"
#include "games/box/TreasureBoxModule.h"
#include "games/box/TreasureOpenUI.h"
#include "platform/HttpClient.h"
#include "support/FakeHttpClient.h"
#include "ui/UiFixture.h"
#include "ui/startup/GameScreens.h"

namespace glorvin::test {

class BoxFixture : public ::testing::Test, public UiFixture {
 protected:
  BoxFixture() {
    http = &runtime().Install<HttpClient>(std::make_unique<FakeHttpClient>());
    poll = runtime().OnFrame(FrameStage::Http, [this] { http->Poll(); });
    Configuration& config = runtime().Get<Configuration>();
    config.Set("game_url", std::string("https://game.test"));
    config.Set("aes_key", std::string("0123456789abcdef"));
    config.Set("aes_iv", std::string("fedcba9876543210"));
    GameScreens::Install(runtime());
    TreasureBoxModule::Install(runtime());
  }

  // The game server has granted an opening that pays `amount` of `awardType`.
  void Granted(int32_t awardType, float amount, bool doubled = true, bool interstitial = false) {
    GameServerData data;
    data.countdown = 120;
    data.doubled = doubled;
    data.ads.emplace().actual.interstitial = interstitial;
    GameServerAward award;
    award.awardType = awardType;
    award.amount = amount;
    data.awards.push_back(award);
    runtime().Get<TreasureManager>().gameServerData = data;
  }

  TreasureOpenUI& ShowOpened() {
    TreasureOpenUI* popup = TreasureOpenUI::Instance();
    EXPECT_NE(popup, nullptr);
    popup->Show();
    Frames(2);
    return *popup;
  }

  FakeHttpClient* http = nullptr;
  Connection poll;
};

}  // namespace glorvin::test
