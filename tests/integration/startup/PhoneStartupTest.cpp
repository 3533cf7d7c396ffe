// Start-up on a phone: the native SDK starts, tells the channel, describes the device for the
// login and loads the strategy document; the target-user flag and the strategy event follow the
// document it answered with.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "net/DataScript.h"
#include "net/DesktopDevice.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// The local server's strategy items as the SDK hands them over, without the items of `drop`.
std::string SdkDocument(const std::string& drop) {
  std::ifstream in(std::string(GLORVIN_SOURCE_DIR) + "/assets/server/strategy.json");
  std::stringstream text;
  text << in.rdbuf();
  auto items = nlohmann::json::parse(text.str())["items"];
  auto out = nlohmann::json::array();
  for (const auto& item : items) {
    if (item["business_code"] != drop) out.push_back(item);
  }
  return out.dump();
}

class PhoneStartup : public ::testing::Test {
 protected:
  void Boot(std::function<void(ScriptedSdk&)> answerStrategy) {
    game = std::make_unique<GameBoot>(BootOptions{.withSdk = true});
    ScriptedSdk& sdk = *game->sdk;
    GameBoot* g = game.get();
    sdk.OnCall(native_method::GET_CHANNEL,
               [](ScriptedSdk& s, const NativeArgs&) { s.Send("ChannelInfo", "google_play"); });
    sdk.OnCall(native_method::GET_LOGIN_INFO,
               [g](ScriptedSdk& s, const NativeArgs&) { s.Send("LoginInfo", DesktopDevice::LoginJson(g->runtime())); });
    sdk.OnCall(native_method::LOAD_MS, [answerStrategy](ScriptedSdk& s, const NativeArgs&) { answerStrategy(s); });
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& call : game->sdk->CallsOf(native_method::TRACK_EVENT)) {
      const std::string value = std::get<std::string>(call.args.at(2));
      out.push_back(std::get<std::string>(call.args.at(0)) + (value.empty() ? "" : "=" + value));
    }
    return out;
  }
  std::unique_ptr<GameBoot> game;
};

TEST_F(PhoneStartup, TheSdksDocumentLeadsToTheMainScreen) {
  Boot([](ScriptedSdk& s) { s.Send("MSSuccess", SdkDocument("")); });
  ASSERT_TRUE(game->RunUntil([&] { return game->OnMainScreen(); }, 5));
  ScriptedSdk& sdk = *game->sdk;
  EXPECT_EQ(sdk.CountOf(native_method::INIT_SDK), 1u);
  EXPECT_EQ(game->Get<DataScript>().channel, "google_play");
  EXPECT_TRUE(game->Get<DataScript>().logged_in);
  // The strategy request carries the session's extra data; the event follows the document.
  const NativeArgs strategy = sdk.LastArgs(native_method::LOAD_MS);
  EXPECT_THAT(std::get<std::string>(strategy.at(0)), ::testing::StartsWith("4,isUpdate"));
  EXPECT_THAT(std::get<std::string>(strategy.at(1)), ::testing::HasSubstr("\"days_register\":1"));
  EXPECT_THAT(Events(), Contains("get_new_strategy=1"));
  EXPECT_THAT(Events(), Contains("Open"));
  EXPECT_THAT(Events(), Not(Contains(::testing::StartsWith("Login_error"))));
}

TEST_F(PhoneStartup, ADocumentWithoutTheTargetUserItemShowsTheNotTargetUserPanel) {
  Boot([](ScriptedSdk& s) { s.Send("MSSuccess", SdkDocument("4")); });
  ASSERT_TRUE(game->RunUntil([&] { return game->Shown("LoadingUI/ntuObj"); }, 5));
  EXPECT_FALSE(game->Shown("LoadingUI/retryBtn"));
  EXPECT_THAT(Events(), Contains("Login_error=NTU"));
  EXPECT_THAT(Events(), Not(Contains(::testing::StartsWith("get_new_strategy"))));
  EXPECT_EQ(game->sdk->CountOf(native_method::SHOW_TOAST), 0u);
}

TEST_F(PhoneStartup, AFailedStrategyLoadIsReportedWithItsError) {
  Boot([](ScriptedSdk& s) { s.Send("MSFailure", "timeout"); });
  ASSERT_TRUE(game->RunUntil([&] { return game->Shown("LoadingUI/retryBtn"); }, 5));
  EXPECT_EQ(std::get<std::string>(game->sdk->LastArgs(native_method::SHOW_TOAST).at(0)), "Error:8\nCode:timeout");
  const auto events = game->sdk->CallsOf(native_method::TRACK_EVENT);
  const auto strategyEvent = std::find_if(events.begin(), events.end(), [](const ScriptedSdk::NativeCall& c) {
    return std::get<std::string>(c.args.at(0)) == "get_new_strategy";
  });
  ASSERT_NE(strategyEvent, events.end());
  EXPECT_EQ(std::get<std::string>(strategyEvent->args.at(1)), "401");
  EXPECT_EQ(std::get<std::string>(strategyEvent->args.at(2)), "0");
  EXPECT_EQ(std::get<std::string>(strategyEvent->args.at(4)), R"({"strategy_error":"timeout"})");
  EXPECT_THAT(Events(), Contains("Login_error=Error:8\nCode:timeout"));
}

}  // namespace
}  // namespace glorvin::test
