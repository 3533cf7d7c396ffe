// The treasure-box button's logic: the countdown, the wiggle, the click and the opening.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "economy/TreasureManager.h"
#include "economy/TreasurePopups.h"
#include "net/DataScript.h"
#include "net/EncryptionHelper.h"
#include "wire/Json.h"
#include "wire/ServerPaths.h"

namespace glorvin::test {
namespace {

GameServerData BoxData(int32_t countdown, bool video = false) {
  GameServerData data;
  data.countdown = countdown;
  GameServerAds ads;
  ads.actual.video = video;
  data.ads = ads;
  return data;
}

class RecordingPopups final : public TreasurePopups {
 public:
  explicit RecordingPopups(std::vector<std::string>& opened) : opened_(opened) {}
  void OpenVideoPopup() override { opened_.push_back("video"); }
  void OpenOpenedPopup() override { opened_.push_back("opened"); }

 private:
  std::vector<std::string>& opened_;
};

class TreasureTest : public EconomyFixture {
 protected:
  TreasureTest() { runtime().Install<TreasurePopups>(std::make_unique<RecordingPopups>(popups)); }
  TreasureManager& box() { return runtime().Get<TreasureManager>(); }
  void ReplyGameServer(const std::string& json) {
    auto sealed = EncryptionHelper::AESEncrypt(json, "0123456789abcdef", "fedcba9876543210");
    ASSERT_TRUE(sealed.Ok());
    ASSERT_TRUE(http->ReplyLast(FakeHttpClient::Ok(*sealed)));
    Frames();
  }
  std::string LastGameCode() {
    const std::string plain = Open(http->LastRequest().body);
    const auto json = ParseJson(plain);
    return json ? (*json)["gameCode"].get<std::string>() : std::string();
  }
  std::vector<std::string> popups;
};

TEST_F(TreasureTest, TheWaitingTimeCountsDownThenTheBoxWiggles) {
  box().GetProgress(BoxData(3));
  EXPECT_TRUE(box().countdownShown);
  EXPECT_FALSE(box().wiggling);
  EXPECT_EQ(box().countdownText, "00:00:03");
  EXPECT_EQ(box().gameServerData->countdown, 2) << "the first tick runs at the start";
  t.Run(1.05);
  EXPECT_EQ(box().countdownText, "00:00:02");
  t.Run(2.0);
  EXPECT_EQ(box().countdownText, "00:00:00");
  EXPECT_FALSE(box().wiggling);
  t.Run(1.0);
  EXPECT_TRUE(box().wiggling);
  EXPECT_FALSE(box().countdownShown);
  EXPECT_EQ(box().gameServerData->countdown, 0);
}

TEST_F(TreasureTest, AClickDuringTheCountdownDoesNothing) {
  box().GetProgress(BoxData(600));
  box().OnBoxClicked();
  EXPECT_TRUE(http->Requests().empty());
  EXPECT_TRUE(popups.empty());
}

TEST_F(TreasureTest, ABoxThatNeedsAVideoOpensTheVideoPopUpInsteadOfTheServer) {
  box().GetProgress(BoxData(0, true));
  box().OnBoxClicked();
  EXPECT_EQ(popups, std::vector<std::string>{"video"});
  EXPECT_TRUE(http->Requests().empty());
}

TEST_F(TreasureTest, OpeningTheBoxTakesTheNewWaitAndTheBalances) {
  box().GetProgress(BoxData(0));
  EXPECT_TRUE(box().wiggling);
  box().OnBoxClicked();
  ASSERT_EQ(http->Requests().size(), 1u);
  EXPECT_EQ(http->LastRequest().url, std::string("https://game.test") + server_paths::GAME_REWARD);
  EXPECT_EQ(LastGameCode(), "GameOpenbox");
  ReplyGameServer(
      R"({"code":0,"msg":"","data":{"countdown":600,"balances":[{"awardType":0,"currency":"GOLD","amount":1234}]}})");
  EXPECT_EQ(popups, std::vector<std::string>{"opened"});
  EXPECT_EQ(box().gameServerData->countdown, 599);
  EXPECT_TRUE(box().countdownShown);
  EXPECT_FALSE(box().wiggling);
  EXPECT_EQ(runtime().Get<DataScript>().amountCoins, 1234);
}

TEST_F(TreasureTest, AFailedOpeningChangesNothing) {
  box().GetProgress(BoxData(0));
  std::vector<bool> outcomes;
  box().OpenTreasure([&](bool success) { outcomes.push_back(success); });
  ASSERT_TRUE(http->ReplyLast(FakeHttpClient::TransportError()));
  Frames();
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(box().gameServerData->countdown, 0);
  EXPECT_TRUE(box().wiggling);
  EXPECT_FALSE(box().countdownTimer);
}

TEST_F(TreasureTest, WithoutBoxDataAClickAsksTheServerForTheBox) {
  box().GetProgress(std::nullopt);
  EXPECT_FALSE(box().wiggling);
  EXPECT_FALSE(box().countdownShown);
  box().OnBoxClicked();
  ASSERT_EQ(http->Requests().size(), 1u);
  EXPECT_EQ(http->LastRequest().url, std::string("https://game.test") + server_paths::GAME_INFO);
  ReplyGameServer(R"({"code":0,"msg":"","data":{"countdown":0}})");
  EXPECT_TRUE(box().wiggling);
  EXPECT_TRUE(popups.empty()) << "the click only loaded the box";
  box().GetProgress(std::nullopt);
  EXPECT_TRUE(box().wiggling) << "a refresh without data keeps the data there is";
}

TEST_F(TreasureTest, TheButtonCanBeHiddenAndShown) {
  int changes = 0;
  Connection changed = box().onChanged.Connect([&] { ++changes; });
  box().HideBox();
  EXPECT_FALSE(box().boxActive);
  box().ShowBox();
  EXPECT_TRUE(box().boxActive);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace glorvin::test
