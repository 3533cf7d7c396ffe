#pragma once
// What the games' whole-client sessions share: the client pointed at a glorvin-server on a
// loopback port (its address for every service, its keys) and started as the app starts it (the
// shipped assets, an offscreen screen of 540 x 960, libcurl polled every frame, the game's wiring,
// the first screens).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Launcher.h"
#include "art/SpriteLibrary.h"
#include "base/Runtime.h"
#include "base/Signal.h"
#include "core/Configuration.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/templates/TemplateLibrary.h"
#include "server/config/ServerKeys.h"
#include "ui/startup/GameScreens.h"

namespace glorvin::test {

// `settings` are set over the configuration's defaults.
inline void StartClientOn(Runtime& r, const std::string& url, const server::ServerKeys& keys,
                          std::unique_ptr<OffscreenTarget>& screen, Connection& httpPoll,
                          const std::vector<std::pair<std::string, std::string>>& settings = {}) {
  Configuration& config = r.Get<Configuration>();
  ASSERT_TRUE(config.LoadFile(AssetsFolder() + "/config/defaults.json"));
  for (const char* service : {"account_url", "game_url", "strategy_url"}) config.Set(service, url);
  config.Set("aes_key", keys.aesKey);
  config.Set("aes_iv", keys.aesIv);
  config.Set("asset_key", keys.assetKey);
  config.Set("ab_test_key", keys.abTestKey);
  config.Set("ab_test_secret", keys.abTestSecret);
  for (const auto& [key, value] : settings) config.Set(key, value);
  r.Get<SpriteLibrary>().SetAssetsFolder(AssetsFolder());
  r.Get<TemplateLibrary>().SetFolder(AssetsFolder());
  screen = std::make_unique<OffscreenTarget>(r, 540, 960);
  ASSERT_TRUE(screen->Ok()) << screen->ErrorText();
  CurlHttpClient& http = CurlHttpClient::Install(r);
  httpPoll = r.OnFrame(FrameStage::Http, [&http] { http.Poll(); });
  InstallGame(r);
  GameScreens::Open(r);
}

}  // namespace glorvin::test
