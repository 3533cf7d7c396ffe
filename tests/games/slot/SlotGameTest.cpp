// The slot game's view on a scripted SDK and a fake network: its buttons in every state the slot
// manager reports, the rows the reels land on, the machine without a slot strategy, and the
// pop-ups it opens when no video is ready or the tokens fall short.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "art/SpriteLibrary.h"
#include "economy/EconomyFixture.h"
#include "economy/GameManager.h"
#include "economy/GameStrategyManagers.h"
#include "economy/InsAdManager.h"
#include "economy/TestStrategies.h"
#include "games/slot/SlotGame.h"
#include "games/slot/SlotGameModule.h"
#include "games/slot/SlotMachine.h"
#include "net/DataScript.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/templates/TemplateLibrary.h"
#include "scene/widgets/Button.h"
#include "sdk/bridge/NativeMethods.h"
#include "ui/dialogs/AdFailedView.h"
#include "ui/startup/GameScreens.h"

namespace glorvin::test {
namespace {

// Opens the slot game on a scripted SDK and a fake HTTP client, drives it by calling its click
// handlers, and reads the outcome from its buttons, the recorded SDK calls and the requests sent.
// A test starts with Open, which sets the day's strategy, rebuilds the managers and enters the
// game; PopUp, Toasts and Tracked then read back what followed. The button table and the reel test
// go round the spin flow: they hand a progress or a prize id straight to the view, so the result
// depends on that input alone.
class SlotGameTest : public DeviceEconomyFixture {
 protected:
  SlotGameTest() {
    runtime().Get<TemplateLibrary>().SetFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    runtime().Get<SpriteLibrary>().SetAssetsFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    GameScreens::Install(runtime());
    SlotGameModule::Install(runtime());
  }
  // This body runs before the base fixture is destroyed, so the scene's nodes go while the runtime
  // they use still exists.
  ~SlotGameTest() override { runtime().Get<Scene>().Clear(); }

  // The game opened by the registry, with the day's slot strategy `strategy` (none: no slot).
  SlotGame& Open(std::optional<SlotStrategy> strategy) {
    // The order matters: Rebuild builds the managers from the gateway's strategy, and the game
    // entered afterwards works with what was built. With no strategy its slotManager stays null.
    gateway().slotStrategy = std::move(strategy);
    runtime().Get<GameStrategyManagers>().Rebuild();
    auto* game = dynamic_cast<SlotGame*>(runtime().Get<GameManager>().EnterByName(SlotGame::TYPE_NAME));
    EXPECT_NE(game, nullptr);
    Frames();
    return *game;
  }
  // A null component counts as not shown, and so does an active node under an inactive parent.
  static bool Shown(const Component* c) { return c && c->GetNode().ActiveInHierarchy(); }
  static bool Shown(const Node* n) { return n && n->ActiveInHierarchy(); }
  static bool Enabled(const Button* b) { return b && b->IsEnabled(); }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (const auto& call : sdk->CallsOf(native_method::SHOW_TOAST))
      texts.push_back(std::get<std::string>(call.args[0]));
    return texts;
  }
  // The event's name is the first argument of a trackEvent call, and the names keep the order of
  // the calls, so a test can compare a whole sequence.
  std::vector<std::string> Tracked() const {
    std::vector<std::string> names;
    for (const auto& call : sdk->CallsOf("trackEvent")) names.push_back(std::get<std::string>(call.args.at(0)));
    return names;
  }
  // A pop-up that is in the scene but hidden is reported as null, the same as one that was never
  // opened.
  AdFailedView* PopUp() {
    Node* node = runtime().Get<Scene>().RootCanvas().FindDescendant(AdFailedView::TYPE_NAME);
    return node && node->ActiveInHierarchy() ? node->GetComponent<AdFailedView>() : nullptr;
  }

  // Sets both types itself, so callers only choose the numbers. The token entry comes first in the
  // list, the video entry second.
  static SlotPrograss Prograss(int32_t freeFlag, SlotInfo token, SlotInfo video) {
    SlotPrograss prograss;
    prograss.freeFlag = freeFlag;
    token.type = SlotInfo::TYPE_TOKEN;
    video.type = SlotInfo::TYPE_VIDEO;
    prograss.list = {token, video};
    return prograss;
  }
  static SlotInfo Info(int32_t leftTimes, int32_t countdown, int32_t ticketCost = 5) {
    SlotInfo info;
    info.leftTimes = leftTimes;
    info.countdown = countdown;
    info.ticketCost = ticketCost;
    return info;
  }
  // Free spins first (B = 2), video spins without cool-downs after them.
  static SlotStrategy Plain() { return Slot(Motivation(2, 0, 0, 0, 10), {SlotPrize("3", 8000, 1)}, 100); }
};

// Each row lays out the same open game again from a made-up progress. With freeFlag 0 the video
// entry's leftTimes picks the button: 2 left shows the free button, 0 left the video button, which
// a countdown of 90 disables and labels 00:01:30. The coupon button needs both a token spin left
// and enough tokens: at a cost of 5 it is on with 5 tokens and off with 4.
TEST_F(SlotGameTest, TheButtonsFollowEveryStateOfTheSpins) {
  SlotGame& game = Open(Plain());
  struct Row {
    const char* what;
    SlotPrograss prograss;
    int32_t tokens;
    bool freeShown, freeOn, videoShown, videoOn, videoClock;
    bool couponOn, badge, couponClock;
    const char* clockText;  // the countdown shown, if any
  };
  const std::vector<Row> rows = {
      {"free spins left", Prograss(1, Info(1, 0), Info(1, 0)), 5, true, true, false, false, false, true, true, false,
       ""},
      {"a free spin between video spins", Prograss(0, Info(1, 0), Info(2, 0)), 5, true, true, false, false, false, true,
       true, false, ""},
      {"a video spin cooling down", Prograss(0, Info(1, 0), Info(0, 90)), 5, false, false, true, false, true, true,
       true, false, "00:01:30"},
      {"a video spin ready", Prograss(0, Info(1, 0), Info(0, 0)), 5, false, false, true, true, false, true, true, false,
       ""},
      {"token spins cooling down", Prograss(1, Info(0, 36), Info(1, 0)), 50, true, true, false, false, false, false,
       false, true, "00:00:36"},
      {"too few tokens", Prograss(1, Info(1, 0), Info(1, 0)), 4, true, true, false, false, false, false, true, false,
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The end of the loop checks that a timer exists exactly when its clock shows, so a timer left
    // from the row before would fail the next one.
    game.countdownTimer.Reset();
    game.videoCountdownTimer.Reset();
    // The token count is not part of the progress, so it must be in place before the buttons are
    // laid out.
    runtime().Get<DataScript>().slotNum = row.tokens;
    game.UpdateButton(row.prograss);
    EXPECT_EQ(Shown(game.freeBtn), row.freeShown);
    if (row.freeShown) EXPECT_EQ(Enabled(game.freeBtn), row.freeOn);
    EXPECT_EQ(Shown(game.videoBtn), row.videoShown);
    if (row.videoShown) {
      EXPECT_EQ(Enabled(game.videoBtn), row.videoOn);
      EXPECT_EQ(Shown(game.videoCountDownText), row.videoClock);
    }
    EXPECT_EQ(Enabled(game.couponBtn), row.couponOn);
    EXPECT_EQ(Shown(game.redObj), row.badge);
    EXPECT_EQ(Shown(game.couponCountDownText), row.couponClock);
    // One clockText serves both clocks, which works because no row shows the two together.
    if (row.videoClock) EXPECT_EQ(game.videoCountDownText->text, row.clockText);
    if (row.couponClock) EXPECT_EQ(game.couponCountDownText->text, row.clockText);
    if (row.badge) EXPECT_EQ(game.couponNeedText->text, "x5");
    EXPECT_EQ(static_cast<bool>(game.videoCountdownTimer), row.videoClock);
    EXPECT_EQ(static_cast<bool>(game.countdownTimer), row.couponClock);
  }
}

// Prize id 0 is the miss; ids 1 to 9 stand for symbols 0 to 8, so id 4 must put symbol 3 on all
// three reels.
TEST_F(SlotGameTest, AHitLandsEveryReelOnItsSymbolAndAMissOnTwoEqualAndAThird) {
  SlotGame& game = Open(Plain());
  ASSERT_EQ(game.slotCtrs.size(), 3u);
  for (int32_t id = 0; id <= 9; ++id) {
    SCOPED_TRACE("prize " + std::to_string(id));
    int landed = 0;
    for (size_t r = 0; r < 3; ++r) {
      // Only the last reel reports its landing. Its stagger makes it land after the other two
      // whatever the deal, so one callback tells that all have stopped. The next prize must wait
      // for it, since a running reel ignores a new start.
      game.slotCtrs[r]->StartSlotMachine(-1, static_cast<int>(r), r == 2 ? [&] { ++landed; } : std::function<void()>());
    }
    game.StopSlotMachine(id);
    for (int f = 0; f < 150 && !landed; ++f) t.Step();
    ASSERT_EQ(landed, 1);
    const int a = game.slotCtrs[0]->MiddleSymbol();
    if (id == 0) {
      EXPECT_EQ(game.slotCtrs[1]->MiddleSymbol(), a);
      EXPECT_EQ(game.slotCtrs[2]->MiddleSymbol(), a + 1);
      // On a miss the third reel shows the symbol after the pair's, so the pair can be 7 at most
      // for that one to be within 0 to 8.
      EXPECT_LE(a, 7);
    } else {
      for (SlotMachine* reel : game.slotCtrs) EXPECT_EQ(reel->MiddleSymbol(), id - 1);
    }
  }
}

TEST_F(SlotGameTest, WithoutASlotStrategyTheMachineOpensClosedAndSaysWhy) {
  SlotGame& game = Open(std::nullopt);
  EXPECT_EQ(game.slotManager, nullptr);
  ASSERT_TRUE(Shown(game.messageText));
  EXPECT_EQ(game.messageText->text, SlotGame::CLOSED);
  EXPECT_FALSE(Enabled(game.freeBtn));
  EXPECT_FALSE(Enabled(game.couponBtn));
  // The handlers are called directly, past the disabled buttons. Each must answer with the closed
  // message, hence three equal toasts, and none may start a spin or send a request.
  game.OnFreeSpinClicked();
  game.OnCouponClicked();
  game.OnVideoClicked();
  Frames();
  EXPECT_EQ(Toasts(), (std::vector<std::string>(3, SlotGame::CLOSED)));
  EXPECT_FALSE(game.isRunning);
  EXPECT_TRUE(http->Requests().empty());
  EXPECT_EQ(t.errors.size(), 1u);
  game.OnCloseClicked();  // leaving still works (there is no scratch game here to go to)
}

TEST_F(SlotGameTest, NoVideoReadyOpensThePopUpWithTheSlotsPlacementAndExitForgetsItsCleanup) {
  // With 1 as the first number instead of Plain's 2, no free spin comes first and the game opens
  // on the video button.
  SlotGame& game = Open(Slot(Motivation(1, 0, 0, 0, 10), {SlotPrize("3", 8000, 1)}, 100));
  ASSERT_TRUE(Shown(game.videoBtn));
  ASSERT_TRUE(Enabled(game.videoBtn));
  sdk->boolResults[native_method::HAS_REWARDED_VIDEO] = false;
  game.OnVideoClicked();
  Frames();
  AdFailedView* view = PopUp();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::get<std::string>(sdk->LastArgs(native_method::SHOW_RECTANGLE_NATIVE).at(0)),
            "slot advertising guide_native");
  EXPECT_EQ(view->titleText, AdFailedView::DEFAULT_TITLE);
  EXPECT_EQ(view->titleLabel->text, AdFailedView::DEFAULT_TITLE);
  EXPECT_EQ(Tracked(), (std::vector<std::string>{"Slot_Play_Click", "Video_fail"}));
  EXPECT_EQ(std::get<std::string>(sdk->LastArgs("trackEvent").at(2)), "Video_fail_slot") << "the event's value";
  EXPECT_FALSE(game.isRunning);
  // The delegate is reached through the class, not through one pop-up, so it can outlast the game
  // that set it. Exit has to empty it.
  EXPECT_TRUE(static_cast<bool>(AdFailedView::removeDelegate()));
  view->OnCloseClicked();
  game.Exit();
  EXPECT_FALSE(static_cast<bool>(AdFailedView::removeDelegate())) << "it would call the view that went";
}

TEST_F(SlotGameTest, AVideoWatchedToTheEndSpins) {
  SlotGame& game = Open(Slot(Motivation(1, 0, 0, 0, 10), {SlotPrize("3", 8000, 1)}, 100));
  sdk->boolResults[native_method::HAS_REWARDED_VIDEO] = true;
  game.OnVideoClicked();
  EXPECT_EQ(std::get<std::string>(sdk->LastArgs(native_method::SHOW_REWARDED_VIDEO_AD).at(0)), "slot_video");
  EXPECT_FALSE(game.isRunning) << "nothing spins before the reward";
  // The reward arrives as an SDK message after the ad was shown. Only then may the spin start and
  // its single request go out.
  sdk->Send("RewardVideoReward", "slot_video");
  Frames();
  EXPECT_TRUE(game.isRunning);
  ASSERT_EQ(http->Requests().size(), 1u);
  EXPECT_NE(http->LastRequest().url.find("/api/v1/account/dbalance"), std::string::npos);
}

TEST_F(SlotGameTest, TooFewTokensOpenThePopUpThatLeadsToTheScratchCards) {
  std::vector<std::string> opened;
  SlotGame& game = Open(Plain());
  // Replacing the opener after Open records only the games asked for from here on. It returns
  // null, so no other game is really entered.
  runtime().Get<GameManager>().openGame = [&](std::string_view type) -> IGame* {
    opened.emplace_back(type);
    return nullptr;
  };
  runtime().Get<DataScript>().slotNum = 3;
  // The token count was changed without telling the game, so the progress is fetched again to make
  // the coupon button follow it.
  game.FetchSlotPrograss();
  ASSERT_FALSE(Enabled(game.couponBtn));
  // A tap on the greyed button is still handled: it pays nothing, is tracked under its own event
  // name and opens the pop-up.
  game.OnCouponClicked();
  Frames();
  AdFailedView* view = PopUp();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::get<std::string>(sdk->LastArgs(native_method::SHOW_RECTANGLE_NATIVE).at(0)), "slot not coupon_native");
  EXPECT_EQ(view->titleLabel->text, SlotGame::NOT_ENOUGH_COUPON);
  EXPECT_EQ(view->tipsLabel->text, SlotGame::COUPON_TIPS);
  EXPECT_EQ(view->buttonLabel->text, SlotGame::COUPON_BUTTON);
  EXPECT_EQ(Tracked(), std::vector<std::string>{"Slot_Couponuse_Click_Gray"});
  EXPECT_TRUE(http->Requests().empty()) << "nothing is paid";
  view->OnOkClicked();
  EXPECT_EQ(opened, std::vector<std::string>{"ScratchGame"});
}

TEST_F(SlotGameTest, AConfirmedPrizeIsFollowedByAnInterstitialWhenThePacingSaysSo) {
  SlotGame& game = Open(Plain());
  // From the second confirmed prize of the day on, every time.
  runtime().Get<InsAdManager>().UpdateRule(GameManager::SLOT_GAME, 2, 0);
  // No spin has run, so the reward being confirmed is set by hand. The first confirmation stays
  // under the rule's 2 and shows no ad; the second reaches it and shows one.
  game.lastReward = SlotReward{};
  game.lastReward.awardType = 0;
  game.OnWinViewOK();
  EXPECT_EQ(sdk->CountOf(native_method::SHOW_INTERSTITIAL_AD), 0u);
  game.OnWinViewOK();
  ASSERT_EQ(sdk->CountOf(native_method::SHOW_INTERSTITIAL_AD), 1u);
  EXPECT_EQ(std::get<std::string>(sdk->LastArgs(native_method::SHOW_INTERSTITIAL_AD).at(0)), "slot_ins");
}

}  // namespace
}  // namespace glorvin::test
