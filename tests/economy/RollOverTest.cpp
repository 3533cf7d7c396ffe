// The day roll-over: the mirror reset and uploaded, the server day advanced, a fresh strategy
// fetched (from the gateway on desktop, through the SDK on a device) and the managers rebuilt;
// and the strategy request of start-up.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "TestStrategies.h"
#include "economy/BoxManager.h"
#include "economy/GameStrategyManagers.h"
#include "economy/ScratchManager.h"
#include "economy/SlotManager.h"
#include "economy/StrategyLoader.h"
#include "economy/TreasureManager.h"
#include "economy/TurntableManager.h"
#include "net/DataScript.h"
#include "wire/Json.h"
#include "wire/ServerPaths.h"

namespace glorvin::test {
namespace {

std::vector<StrategyItem> Document(const std::string& version, int32_t slotBegin) {
  return {
      Item("scratch_cash", version,
           Scratch(Motivation(2, 2, 0, 0, 0), {Card("GOLD", 100, 50)}, {Sub("GOLD", 5, 1)}, 1)),
      Item("slot_cash", version, Slot(Motivation(slotBegin, 0, 0, 0, 4), {SlotPrize("1", 100, 1)})),
      Item("box_cash", version, Box(Motivation(2, 0, 0, 180, 3), {BoxPrize("GOLD", 10, 1)})),
      Item("turntable_cash", version, Wheel(Motivation(2, 2, 0, 60, 2), {WheelPrize("1", 10, 1)})),
  };
}

template <class Fixture>
class RollOver : public Fixture {
 protected:
  RollOver() {
    this->Accept(Document("d1", 2));
    treasureChanged =
        this->runtime().template Get<TreasureManager>().onChanged.Connect([this] { ++treasureRefreshes; });
    slot = managers().slotManager;
    // A day played: counters in the mirror, a withdrawal made earlier.
    slot->set_videoIndex(2);
    managers().turntableManager->set_index(3);
    this->archive().times_withdraw = 4;
    oldDay = this->app().DATA_SECONDS;
    oldDate = this->app().DateText();
    this->SetTimeIntoDay(86400 + 5);
  }
  GameStrategyManagers& managers() { return this->runtime().template Get<GameStrategyManagers>(); }
  void Roll() {
    ASSERT_TRUE(slot->IsTomorrow());
    slot->GotoTomorrow([this](bool success) { outcomes.push_back(success); });
  }
  // The mirror upload the roll-over sends first: a zero coin change, transaction "00000".
  void ExpectMirrorUpload(const HttpRequest& request) {
    EXPECT_EQ(request.url, std::string("https://account.test") + server_paths::BALANCE_CHANGE);
    const Json body = *ParseJson(this->Open(request.body));
    EXPECT_EQ(body["amount"], "0");
    EXPECT_EQ(body["assetType"], "GOLD");
    EXPECT_EQ(body["transactionType"], "00000");
    const Json archive = *ParseJson(body["extensions"].get<std::string>());
    EXPECT_EQ(archive["date"], oldDate) << "still dated with the day that ends";
    EXPECT_EQ(archive["times_withdraw"], 4);
    for (const char* game : {"slotArchive", "scratchArchive", "boxArchive", "turntableArchive"}) {
      EXPECT_EQ(archive[game]["index"], 0) << game;
    }
  }
  void ExpectNewDay() {
    EXPECT_EQ(this->app().DATA_SECONDS, oldDay + 86400);
    EXPECT_NE(this->app().DateText(), oldDate);
    EXPECT_FALSE(managers().slotManager->IsTomorrow());
  }
  // The managers of the new day: fresh objects, lists under the new day's keys, cursors at 0.
  void ExpectRebuilt(const std::string& version) {
    ASSERT_TRUE(managers().slotManager);
    EXPECT_NE(managers().slotManager.get(), slot.get());
    EXPECT_EQ(managers().slotManager->strategy.motivatedConfig.version, version);
    EXPECT_EQ(managers().slotManager->videoIndex(), 0);
    EXPECT_EQ(managers().turntableManager->index(), 0);
    EXPECT_EQ(managers().turntableManager->strategy.motivatedConfig.version, version);
    EXPECT_EQ(managers().boxManager->strategy.motivatedConfig.version, version);
    EXPECT_EQ(managers().scratchManager->strategy.motivatedConfig.version, version);
    EXPECT_TRUE(this->settings().HasKey(this->Dated(SlotManager::ARCHIVE_SLOT_VIDEO_PROGRESS)));
    EXPECT_TRUE(this->settings().HasKey(this->Dated(TurntableManager::ARCHIVE_TURNTABLE_PROGRESS)));
  }

  std::shared_ptr<SlotManager> slot;
  int64_t oldDay = 0;
  std::string oldDate;
  std::vector<bool> outcomes;
  int treasureRefreshes = 0;
  Connection treasureChanged;
};

using DesktopRollOver = RollOver<EconomyFixture>;
using DeviceRollOver = RollOver<DeviceEconomyFixture>;

TEST_F(DesktopRollOver, UploadsTheResetMirrorMovesTheDayOnAndAppliesTheNewStrategy) {
  Roll();
  EXPECT_EQ(overlay, std::vector<std::string>{"show"});
  ASSERT_EQ(http->Requests().size(), 2u);
  ExpectMirrorUpload(http->Request(0));
  const HttpRequest& fetch = http->Request(1);
  EXPECT_EQ(fetch.url, std::string("https://gateway.test") + server_paths::STRATEGY);
  const Json data = *ParseJson((*ParseJson(fetch.body))["data"].get<std::string>());
  EXPECT_EQ(data["business_codes"], "scratch_cash,slot_cash,box_cash,turntable_cash");
  ExpectNewDay();
  EXPECT_TRUE(outcomes.empty());

  ASSERT_TRUE(http->ReplyAt(0, FakeHttpClient::TransportError()));
  ASSERT_TRUE(http->ReplyAt(1, FakeHttpClient::Ok(GatewayReply(Document("d2", 3)))));
  Frames();
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_EQ(overlay, (std::vector<std::string>{"show", "hide"}));
  ExpectRebuilt("d2");
  EXPECT_EQ(managers().slotManager->strategy.motivatedConfig.beginTimes, 3);
  EXPECT_EQ(treasureRefreshes, 1) << "the box button is refreshed after a gateway roll-over";
}

TEST_F(DesktopRollOver, AFailedFetchKeepsTheStrategyButTheDayAndTheResetStay) {
  Roll();
  ASSERT_TRUE(http->ReplyAt(1, FakeHttpClient::Status(500)));
  Frames();
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(overlay, (std::vector<std::string>{"show", "hide"}));
  ExpectNewDay();
  EXPECT_EQ(archive().slotArchive.index, 0);
  EXPECT_EQ(archive().times_withdraw, 4);
  ExpectRebuilt("d1");
  EXPECT_EQ(treasureRefreshes, 0);
}

TEST_F(DesktopRollOver, TheManagerThatStartedItMayBeReplacedMeanwhile) {
  Roll();
  std::weak_ptr<SlotManager> started = slot;
  slot.reset();  // only the registry held it: the new document destroys it
  ASSERT_TRUE(http->ReplyAt(1, FakeHttpClient::Ok(GatewayReply(Document("d2", 3)))));
  Frames();
  EXPECT_TRUE(started.expired());
  EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST_F(DeviceRollOver, AsksTheSdkWithTheSessionsExtraData) {
  runtime().Get<DataScript>().amountCoins = 1500;
  runtime().Get<DataScript>().amountMoney = 2.5f;
  Roll();
  ASSERT_EQ(http->Requests().size(), 1u) << "only the mirror upload goes to a server";
  ExpectMirrorUpload(http->Request(0));
  ASSERT_EQ(sdk->CountOf("loadMS"), 1u);
  const NativeArgs args = sdk->LastArgs("loadMS");
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(std::get<std::string>(args[0]), "scratch_cash,slot_cash,box_cash,turntable_cash");
  EXPECT_EQ(std::get<std::string>(args[1]),
            R"({"days_register":1,"times_withdraw":4,"times_withdraw_cash":0,"user_balance":"1500",)"
            R"("user_balance_cash":"2.5","todaytimes_luckyscratchcash":0,"todaytimes_luckyslotcash":0,)"
            R"("todaytimes_turntablecash":0,"todaytimes_openboxcash":0})");
  ExpectNewDay();

  sdk->Send("MSSuccess", ToJsonText(Document("d2", 3)));
  Frames();
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_EQ(overlay, (std::vector<std::string>{"show", "hide"}));
  ExpectRebuilt("d2");
  EXPECT_EQ(treasureRefreshes, 0);
}

TEST_F(DeviceRollOver, AnSdkFailureOrAnUnreadableDocumentReportsFalse) {
  struct Row {
    const char* message;
    const char* argument;
    size_t errors;
  };
  for (const Row& row : {Row{"MSFailure", "timeout", 0}, Row{"MSSuccess", "[{\"business_code\":", 1}}) {
    SCOPED_TRACE(row.message);
    outcomes.clear();
    t.errors.clear();
    SetTimeIntoDay(86400 + 5);
    slot = managers().slotManager;
    Roll();
    sdk->Send(row.message, row.argument);
    Frames();
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(t.errors.size(), row.errors);
    ExpectRebuilt("d1");
  }
}

// ---- start-up ----

TEST_F(EconomyFixture, StartUpAsksForEveryCodeSoTheManagersExistBeforeTheFirstGame) {
  std::optional<StrategyLoader::Outcome> outcome;
  StrategyLoader::LoadAtStartup(runtime(), [&](const StrategyLoader::Outcome& o) { outcome = o; });
  ASSERT_EQ(http->Requests().size(), 1u);
  const Json data = *ParseJson((*ParseJson(http->LastRequest().body))["data"].get<std::string>());
  EXPECT_EQ(data["business_codes"], "4,isUpdate,scratch_cash,slot_cash,box_cash,turntable_cash,ad_native");
  ASSERT_TRUE(http->ReplyLast(FakeHttpClient::Ok(GatewayReply(Document("s1", 2)))));
  Frames();
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->success);
  EXPECT_FALSE(outcome->viaSdk);
  GameStrategyManagers& managers = runtime().Get<GameStrategyManagers>();
  EXPECT_TRUE(managers.scratchManager && managers.slotManager && managers.turntableManager && managers.boxManager);
}

TEST_F(DeviceEconomyFixture, StartUpOnADeviceReportsTheTargetUserFlag) {
  std::vector<StrategyItem> document = Document("s1", 2);
  document.push_back(StrategyItem{"4", "t1", {StrategyVar{"target_user", "1"}}});
  std::optional<StrategyLoader::Outcome> outcome;
  StrategyLoader::LoadAtStartup(runtime(), [&](const StrategyLoader::Outcome& o) { outcome = o; });
  EXPECT_EQ(std::get<std::string>(sdk->LastArgs("loadMS").at(0)), StrategyLoader::STARTUP_BUSINESS_CODES);
  sdk->Send("MSSuccess", ToJsonText(document));
  Frames();
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->success);
  EXPECT_TRUE(outcome->targetUser);
  EXPECT_TRUE(outcome->viaSdk);
  EXPECT_TRUE(runtime().Get<GameStrategyManagers>().slotManager);
}

TEST_F(EconomyFixture, AGameWithoutAStrategyHasNoManager) {
  Accept({Item("slot_cash", "v", Slot(Motivation(2, 0, 0, 0, 4), {SlotPrize("1", 100, 1)}))});
  GameStrategyManagers& managers = runtime().Get<GameStrategyManagers>();
  EXPECT_TRUE(managers.slotManager);
  EXPECT_FALSE(managers.scratchManager);
  EXPECT_FALSE(managers.turntableManager);
  EXPECT_FALSE(managers.boxManager);
}

}  // namespace
}  // namespace glorvin::test
