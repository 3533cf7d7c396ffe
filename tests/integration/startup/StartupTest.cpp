// The whole client booting against the local server: the seven stages to the main screen, each
// failing stage with its toast and the retry, the not-target-user panel, the update prompt, no
// network at launch, and the back key and links of the start-up screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GameBoot.h"
#include "core/AppConfig.h"
#include "economy/GameManager.h"
#include "fx/PathMoveManager.h"
#include "fx/SoundManager.h"
#include "net/ConfigNetworkManager.h"
#include "net/DataScript.h"
#include "net/NetworkManager.h"
#include "sdk/Kiv.h"
#include "ui/ResourcesManager.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/UpdateView.h"
#include "ui/main/MainUI.h"
#include "ui/startup/LoadingUI.h"
#include "ui/startup/StartupEvents.h"
#include "wire/ServerPaths.h"

namespace glorvin::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Three different, non-zero balances, so a counter fed from the wrong currency shows up at once.
// 12345 also needs a thousands separator ("12,345"), 2.5 needs its fraction, and 3 has to bring up
// the slot button's badge.
constexpr const char* RICH_VISITOR =
    R"({"startBalances": [{"currency": "GOLD", "amount": 12345}, {"currency": "USD", "amount": 2.5},
                          {"currency": "LUCKY_SLOT", "amount": 3}]})";
constexpr const char* LOGIN = server_paths::LOGIN;
constexpr const char* ACCOUNT = "/api/v1/account";
// Several requests share this path, so the tests tell them apart by their order: the first is the
// registration, the second the sign-in, the third the box, and the fourth the deck asked for after
// the entry. Changing that order in the client shifts what the numbered faults below hit.
constexpr const char* GAME_START = server_paths::GAME_INFO;
constexpr const char* STRATEGY = server_paths::STRATEGY;

// The local server's strategy document with one item's variable replaced.
std::string StrategyWith(const std::string& code, const std::string& value) {
  std::ifstream in(std::string(GLORVIN_SOURCE_DIR) + "/assets/server/strategy.json");
  std::stringstream text;
  text << in.rdbuf();
  // If the file cannot be opened the text stays empty and parse throws, so a test stops here
  // instead of booting with an empty strategy.
  auto document = nlohmann::json::parse(text.str());
  for (auto& item : document["items"]) {
    // The value goes in as a JSON string, even when it is itself JSON, and only into the first
    // variable of a matching item. A code that matches no item returns the document unchanged and
    // without complaint, so a mistyped code shows only in what the test expects later.
    if (item["business_code"] == code) item["variables"][0]["var_value"] = value;
  }
  return document.dump();
}

TEST(Startup, AllSevenStagesReachTheMainScreenWithTheServersBalances) {
  GameBoot game({.planText = RICH_VISITOR});
  std::optional<GameServerLuckyScratch> guideCard;
  // Connected before any frame runs, because the event is raised on the way to the main screen.
  Connection guideSeen =
      game.Get<StartupEvents>().onGuideDue.Connect([&](const GameServerLuckyScratch& card) { guideCard = card; });
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 5)) << ::testing::PrintToString(game.rt.errors);

  EXPECT_EQ(game.TextAt("MainUI/TopUI/GoldBtn/GoldNum"), "12,345");
  EXPECT_EQ(game.TextAt("MainUI/TopUI/MeiYuanBtn/MeiYuanNun"), "2.5");
  EXPECT_TRUE(game.Shown("MainUI/BottomUI/bottomRectList/SlotBtn/Image/SlotRed"));
  EXPECT_EQ(game.TextAt("MainUI/BottomUI/bottomRectList/SlotBtn/Image/SlotRed/SlotNumText"), "3");

  // Every stage asked its server once, in order; then the scratch-card game the entry opens asks
  // for its deck.
  std::vector<std::string> paths;
  for (const auto& e : game.http->exchanges) paths.push_back(e.path);
  // ElementsAre fixes both the order and the number, so a repeated request fails the test just as
  // a missing one does. The first six belong to the start-up and the last GAME_START is the deck.
  EXPECT_THAT(paths, ::testing::ElementsAre(LOGIN, ACCOUNT, STRATEGY, GAME_START, GAME_START, GAME_START, GAME_START));

  // What the stages stored, and what the entry did with it.
  DataScript& data = game.Get<DataScript>();
  EXPECT_FLOAT_EQ(data.amountCoins, 12345);
  EXPECT_EQ(data.slotNum, 3);
  ASSERT_TRUE(data.gameServerSingin);
  EXPECT_EQ(data.gameServerSingin->currentDay, 1);
  ASSERT_TRUE(data.boxServerData);
  ASSERT_TRUE(data.gameServerRegister);
  EXPECT_FALSE(data.gameServerRegister->taked);
  ASSERT_TRUE(guideCard) << "a new visitor gets the guide with the registration reward";
  // The registration reward travels in the guide card's awardExt, while the card's own award must
  // stay without a hit. The amounts are compared with each other, not with a constant, so the
  // server may choose the reward.
  EXPECT_FALSE(guideCard->award.hit);
  EXPECT_FALSE(data.gameServerRegister->award.hit);
  EXPECT_FLOAT_EQ(guideCard->awardExt.amount, data.gameServerRegister->award.amount);
  EXPECT_TRUE(game.Get<AppConfig>().userInfo);
  EXPECT_TRUE(game.Get<ConfigNetworkManager>().turntableStrategy);
  // Only the beginning is compared, since the rest of the countdown changes as time runs.
  EXPECT_THAT(game.TextAt("MainUI/TopUI/TreasureBox/TextBg/Countdown"), ::testing::StartsWith("00:0"));
  EXPECT_EQ(game.Get<SoundManager>().curClipName, LoadingUI::MAIN_MUSIC);

  // The effects layer is the canvas's first child, and the reward view's template is cached.
  EXPECT_EQ(UICanvas::Instance().GetNode().Child(0)->Name(), LoadingUI::LAZY_NAME);
  EXPECT_NE(PathMoveManager::Instance(), nullptr);
  EXPECT_TRUE(game.Get<ResourcesManager>().cache.count(LoadingUI::WIN_VIEW_TEMPLATE));
}

// The app's wiring end to end: a balance the account server reports reaches the main screen's
// counters through the server layer's announcement.
TEST(Startup, TheMainScreensCountersShowTheBalancesTheAccountServerReports) {
  GameBoot game({.planText = RICH_VISITOR});
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 5));
  bool changed = false;
  // The callback stores the result, not just the fact that it was called: a refused change leaves
  // the flag false and the wait below fails.
  game.Get<NetworkManager>().FetchAssetsResult(500, AppConfig::ASSETS_COIN, "20101",
                                               [&](bool ok, const std::string&, const auto&) { changed = ok; });
  ASSERT_TRUE(game.RunUntil([&] { return changed; }, 2));
  const char* coins = "MainUI/TopUI/GoldBtn/GoldNum";
  const char* cash = "MainUI/TopUI/MeiYuanBtn/MeiYuanNun";
  const char* tokens = "MainUI/BottomUI/bottomRectList/SlotBtn/Image/SlotRed/SlotNumText";
  EXPECT_EQ(game.TextAt(coins), "12,345") << "a balance change alone leaves the counters to the reward flows";

  // Cash and tokens do not change in this test, so their old texts would pass even if nothing were
  // redrawn. With "-" in all three, a correct number proves that the counter was written again.
  for (const char* path : {coins, cash, tokens}) game.Find(path)->GetComponent<Text>()->text = "-";
  game.Get<DataScript>().UpdateBalance();
  ASSERT_TRUE(game.RunUntil([&] { return game.TextAt(coins) != "-"; }, 2));
  // 12345 from the plan plus the 500 reported above. The wait watches the coins alone, so the
  // other two counters must have been written by the same frame.
  EXPECT_EQ(game.TextAt(coins), "12,845");
  EXPECT_EQ(game.TextAt(cash), "2.5");
  EXPECT_EQ(game.TextAt(tokens), "3");
}

TEST(Startup, TheBarAnimatesToTheEndOverTheMainScreenBeforeItTakesOver) {
  GameBoot game;
  // This catches the short time between the last stage's answer and the entry. The count must be
  // exactly 3, because the game opened at the entry sends a fourth request on this path.
  ASSERT_TRUE(game.RunUntil([&] { return game.http->CountOf(GAME_START) == 3 && game.http->InFlight() == 0; }, 5));
  Node* loading = game.Find("LoadingUI");
  ASSERT_NE(loading, nullptr);
  auto* view = loading->GetComponent<LoadingUI>();
  EXPECT_EQ(view->currentProgress, 7);
  EXPECT_LT(view->currentProcess, 1.0f);
  // Every stage has answered: the main screen is drawn under the start-up screen while the bar
  // rolls (so uncovering it is a cheap frame), and the game opens only at the entry.
  EXPECT_TRUE(game.Shown("LoadingUI"));
  EXPECT_TRUE(game.Shown("MainUI/backimg"));
  EXPECT_TRUE(game.Shown("MainUI/TopUI"));
  EXPECT_EQ(GameManager::Instance().currentGame, nullptr);
  // The limit is shorter than in the other tests because the network's part is over and only the
  // bar's roll is left.
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 1.5));
  EXPECT_NE(GameManager::Instance().currentGame, nullptr);
}

struct StageFault {
  const char* name;
  const char* path;
  // Counts the requests to this path from 1. With GAME_START and 2, for example, the registration
  // is answered normally and the sign-in fails.
  int nth;
  server::Fault fault;
  std::string toast;
};

class FailingStage : public ::testing::TestWithParam<StageFault> {};

TEST_P(FailingStage, ShowsItsToastAndTheRetryButtonAndARetrySucceeds) {
  const StageFault& c = GetParam();
  GameBoot game;
  game.FailRequest(c.path, c.nth, c.fault);
  ASSERT_TRUE(game.RunUntil([&] { return game.Shown("LoadingUI/retryBtn"); }, 5)) << c.name;
  EXPECT_EQ(game.Toast(), c.toast);
  EXPECT_FALSE(game.Shown("LoadingUI/loadingObj"));
  EXPECT_FALSE(game.Shown("LoadingUI/ntuObj"));
  // Time passes without a tap, to show that a failed stage neither retries by itself nor lets the
  // start-up slip through to the main screen.
  game.Run(2);
  EXPECT_FALSE(game.OnMainScreen());

  // Taken before the tap, because the count already includes the first attempt's login, whether it
  // was refused or not.
  const int logins = game.http->CountOf(LOGIN);
  // The label is read back below by cutting off its fixed prefix. std::stof stops at the first
  // character that is not part of the number, so a suffix does no harm, and the limit of 5 allows
  // for a bar that has already begun to move.
  game.Tap("LoadingUI/retryBtn");
  // The bar starts again from 0.
  EXPECT_LT(
      std::stof(game.TextAt("LoadingUI/loadingObj/currentText").substr(std::string(LoadingUI::loadingText).size())),
      5.0f);
  EXPECT_FALSE(game.Shown("LoadingUI/retryBtn"));
  EXPECT_TRUE(game.Shown("LoadingUI/loadingObj"));
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 5));
  // The whole chain ran again, login first, whatever had succeeded before.
  EXPECT_EQ(game.http->CountOf(LOGIN), logins + 1);
}

// A reply that arrives but carries a failing code, unlike Status, which fails the HTTP exchange
// itself.
server::Fault Code(int32_t code) {
  server::Fault f;
  f.code = code;
  return f;
}
server::Fault Status(int32_t status) {
  server::Fault f;
  f.status = status;
  return f;
}

// The number after "Error:" is not the stage's position: the balances give 3, the strategy 8, the
// sign-in 2 and the box 4. After "Code:" the login and the balances put the reply code, the
// strategy the code and the message, the sign-in and the box the message alone. With an HTTP
// failure nothing follows. The registration has no row, since its failure does not stop the
// start-up.
INSTANTIATE_TEST_SUITE_P(
    Startup, FailingStage,
    ::testing::Values(StageFault{"login refused", LOGIN, 1, Code(1001), "Error:1\nCode:1001"},
                      StageFault{"login without reply", LOGIN, 1, Status(503), "Error:1\nCode:"},
                      StageFault{"balances", ACCOUNT, 1, Code(1002), "Error:3\nCode:1002"},
                      StageFault{"strategy", STRATEGY, 1, Code(500), "Error:8\nCode:500injected fault"},
                      StageFault{"strategy unreachable", STRATEGY, 1, Status(502), "Error:8\nCode:"},
                      StageFault{"sign-in", GAME_START, 2, Code(30001), "Error:2\nCode:injected fault"},
                      StageFault{"box", GAME_START, 3, Code(30002), "Error:4\nCode:injected fault"}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        // GoogleTest takes only letters, digits and underscores in these names, so "sign-in"
        // becomes "sign_in". The names must still differ after this, or the suite will not
        // register. The cast is needed because isalnum is undefined for negative char values.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(Startup, AGatewayThatNeverAnswersFailsItsStageInTimeAndARetrySucceeds) {
  // The silent answer below is delayed by 60000 ms, far past the wait of 5, so only this timeout
  // of 1500 ms can bring up the retry button in time.
  GameBoot game({.settings = {{"strategy_timeout_ms", "1500"}}});
  server::Fault silent;
  silent.delayMs = 60000;
  game.FailRequest(STRATEGY, 1, silent);
  ASSERT_TRUE(game.RunUntil([&] { return game.Shown("LoadingUI/retryBtn"); }, 5));
  EXPECT_EQ(game.Toast(), "Error:8\nCode:");
  game.Tap("LoadingUI/retryBtn");
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 5));
}

TEST(Startup, AFailedRegistrationSkipsTheGuideButNotTheStartUp) {
  GameBoot game;
  // The first request on this path is the registration.
  game.FailRequest(GAME_START, 1, Code(30003));
  int guides = 0, signChecks = 0;
  Connection guideSeen = game.Get<StartupEvents>().onGuideDue.Connect([&](const GameServerLuckyScratch&) { ++guides; });
  Connection signSeen = game.Get<StartupEvents>().onSignInCheckDue.Connect([&] { ++signChecks; });
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 5));
  // The entry raises one event or the other: with no registration record there is no guide, and
  // the sign-in check takes its place.
  EXPECT_EQ(guides, 0);
  EXPECT_EQ(signChecks, 1);
  EXPECT_FALSE(game.Get<DataScript>().gameServerRegister);
}

TEST(Startup, AVisitorWhoIsNotATargetUserSeesOnlyThePanel) {
  GameBoot game({.strategyText = StrategyWith("4", "0")});
  ASSERT_TRUE(game.RunUntil([&] { return game.Shown("LoadingUI/ntuObj"); }, 5));
  // Runs on after the panel appears, so that a late toast, retry button or main screen would still
  // be caught.
  game.Run(2);
  EXPECT_FALSE(game.Shown("LoadingUI/retryBtn"));
  EXPECT_EQ(game.Toast(), "");
  EXPECT_FALSE(game.OnMainScreen());
  // The stages after the strategy never ran.
  EXPECT_EQ(game.http->CountOf(GAME_START), 0);
}

TEST(Startup, AnOfferedUpdateOpensItsPromptAndStartUpGoesOn) {
  // The variable holds a JSON text within the JSON document, which the client has to parse a
  // second time to reach Url.
  GameBoot game({.strategyText = StrategyWith(
                     "isUpdate", R"({"isUpdate":1,"Content":"New cards!","Url":"https://glorvin.example/u"})")});
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 5));
  Node* prompt = game.Find("UpdateView");
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->ActiveInHierarchy());
  EXPECT_EQ(prompt->GetComponent<UpdateView>()->strategy.Url, "https://glorvin.example/u");
}

TEST(Startup, NoNetworkAtLaunchShowsItsPanelAndNothingElse) {
  GameBoot game({.network = false});
  game.Run(3);
  EXPECT_TRUE(game.Shown("LoadingUI/notNetObj"));
  EXPECT_FALSE(game.Shown("LoadingUI/retryBtn"));
  // An empty list means that not even the login was tried, which is stricter than checking that it
  // failed.
  EXPECT_TRUE(game.http->exchanges.empty());
  EXPECT_FALSE(game.Get<Kiv>().initialized());
  EXPECT_FALSE(game.OnMainScreen());
}

TEST(Startup, TheBackKeyAsksBeforeLeavingAndTheLinksOpenThePages) {
  GameBoot game;
  game.Frame();
  game.Get<EventSystem>().PushBackKey();
  game.Frame();
  ASSERT_TRUE(game.Shown("EscapeView"));
  // The key may only open the question; quitting here would mean that the confirmation was
  // skipped.
  EXPECT_EQ(game.rt.host().quitCount, 0);
  game.Get<EventSystem>().PushBackKey();  // closes the confirmation again
  game.Frame();
  game.Frame();
  EXPECT_FALSE(game.Shown("EscapeView"));

  game.Tap("LoadingUI/Links/PrivacyPolicyBtn");
  game.Tap("LoadingUI/Links/termServiceBtn");
  // Each link opens its page once and in the order tapped, so two swapped addresses fail as well.
  EXPECT_THAT(game.rt.host().openedUrls, ::testing::ElementsAre(GameBoot::PRIVACY_URL, GameBoot::TERMS_URL));

  // On the main screen the back key asks the same.
  ASSERT_TRUE(game.RunUntil([&] { return game.OnMainScreen(); }, 5));
  game.Get<EventSystem>().PushBackKey();
  game.Frame();
  EXPECT_TRUE(game.Shown("EscapeView"));
}

}  // namespace
}  // namespace glorvin::test
