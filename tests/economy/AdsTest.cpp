// Ad pacing: the interstitial gate's daily counts, the native advertisement's size and place,
// and the ad-not-ready pop-up's offer of another game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "TestStrategies.h"
#include "art/SpriteLibrary.h"
#include "economy/AdConfig.h"
#include "economy/GameManager.h"
#include "economy/IGame.h"
#include "economy/InsAdManager.h"
#include "platform/Screen.h"
#include "scene/Node.h"
#include "scene/templates/TemplateLibrary.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/AdFailedView.h"
#include "ui/dialogs/GameOpener.h"
#include "ui/dialogs/UIModule.h"

namespace glorvin::test {
namespace {

class InsGateTest : public EconomyFixture {
 protected:
  InsAdManager& gate() { return runtime().Get<InsAdManager>(); }
  // Which of the first `queries` queries of the day answer yes.
  std::vector<int> Answers(const char* game, int queries) {
    std::vector<int> yes;
    for (int c = 1; c <= queries; ++c) {
      if (gate().NeedShowAd(game)) yes.push_back(c);
    }
    return yes;
  }
};

TEST_F(InsGateTest, TheThreeGamesAreRegisteredAndEveryRewardIsFollowedByAnInterstitial) {
  for (const char* game : {GameManager::SLOT_GAME, GameManager::SCRATCH_GAME, GameManager::TURNTABLE_GAME}) {
    const InsBase* rule = gate().Rule(game);
    ASSERT_TRUE(rule) << game;
    EXPECT_EQ(rule->startIndex, 0);
    EXPECT_EQ(rule->interval, 0);
    EXPECT_EQ(Answers(game, 4), (std::vector<int>{1, 2, 3, 4})) << game;
  }
}

TEST_F(InsGateTest, TheRuleAnswersByTheDaysCount) {
  struct Row {
    int32_t start;
    int32_t interval;
    std::vector<int> yes;
  };
  const std::vector<Row> rows = {
      {2, 3, {2, 5, 8}}, {5, 0, {5, 6, 7, 8, 9, 10}}, {1, -1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {3, 4, {3, 7}},
      {12, 1, {}},
  };
  for (const Row& row : rows) {
    SetDeviceTime(TEST_DAY + 86400 * (&row - rows.data() + 1));  // a fresh day for each rule
    gate().UpdateRule(GameManager::SLOT_GAME, row.start, row.interval);
    EXPECT_EQ(Answers(GameManager::SLOT_GAME, 10), row.yes) << row.start << "/" << row.interval;
  }
}

TEST_F(InsGateTest, EveryQueryCountsUnderTheGameAndTheLocalDate) {
  const std::string key = std::string("SlotGame_") + DateTime::FromSeconds(TEST_DAY).ToString();
  EXPECT_EQ(gate().CounterKey(GameManager::SLOT_GAME), key);
  EXPECT_FALSE(settings().HasKey(key));
  gate().NeedShowAd(GameManager::SLOT_GAME);
  EXPECT_EQ(settings().GetInt(key), 2) << "the first query reads 1 and stores 2";
  for (int i = 0; i < 8; ++i) gate().NeedShowAd(GameManager::SLOT_GAME);
  EXPECT_EQ(settings().GetInt(key), 10) << "the tenth query reads 10";
  EXPECT_FALSE(settings().HasKey(std::string("TurntableGame_") + DateTime::FromSeconds(TEST_DAY).ToString()));
}

TEST_F(InsGateTest, ANewLocalDayStartsTheCountAgain) {
  gate().UpdateRule(GameManager::TURNTABLE_GAME, 2, 0);
  EXPECT_EQ(Answers(GameManager::TURNTABLE_GAME, 3), (std::vector<int>{2, 3}));
  Advance(86400);
  EXPECT_EQ(Answers(GameManager::TURNTABLE_GAME, 3), (std::vector<int>{2, 3}));
}

TEST_F(InsGateTest, AnUnregisteredGameNeverShowsOne) {
  EXPECT_FALSE(gate().NeedShowAd("LettoGame"));
  EXPECT_EQ(t.errors.size(), 1u);
}

TEST(AdConfigTest, TheNativeAdvertisementIs250By192DensityIndependentPixels) {
  struct Row {
    float density;
    int32_t width, height;
  };
  for (const Row& row :
       {Row{480, 750, 576}, Row{160, 250, 192}, Row{320, 500, 384}, Row{420, 656, 504}, Row{0, 250, 192}}) {
    const AdConfig::NativeSize size = AdConfig::NativeSizeFor(row.density);
    EXPECT_EQ(size.width, row.width) << row.density;
    EXPECT_EQ(size.height, row.height) << row.density;
  }
  const AdConfig::NativePlacement place = AdConfig::PlacementFor({750, 576}, 1080, 1920);
  EXPECT_EQ(place.x, 165);
  EXPECT_EQ(place.y, 1294);
  EXPECT_EQ(place.width, 750);
}

// ---- the ad-not-ready pop-up ----

class FakeGame : public IGame {
 public:
  explicit FakeGame(std::string name) : name_(std::move(name)) {}
  void Enter() override {}
  void Exit() override {}
  std::string GetName() const override { return name_; }
  bool IsRunning() const override { return false; }

 private:
  std::string name_;
};

class RecordingOpener final : public GameOpener {
 public:
  explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
  void OpenSlot() override { opened_.push_back("main screen: slot"); }
  void OpenWheel() override { opened_.push_back("main screen: wheel"); }

 private:
  std::vector<std::string>& opened_;
};

class AdFailedViewTest : public DeviceEconomyFixture {
 protected:
  AdFailedViewTest() {
    runtime().Get<Screen>().SetDpi(480);
    runtime().Get<GameManager>().openGame = [this](std::string_view type) -> IGame* {
      opened.push_back(std::string(type));
      games.push_back(std::make_unique<FakeGame>(std::string(type)));
      return games.back().get();
    };
    runtime().Install<GameOpener>(std::make_unique<RecordingOpener>(opened));
    runtime().Get<TemplateLibrary>().SetFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    runtime().Get<SpriteLibrary>().SetAssetsFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    UIModule::Install(runtime());
  }
  // A pop-up from its template, open on the view stack.
  AdFailedView& Popup() {
    AdFailedView* view = UICanvas::Instance().GotoView<AdFailedView>();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  // Free plays: a scratch deck whose first card is unlocked (B > 1), a slot with a free spin,
  // a wheel that starts with free spins.
  // Each call is a new version, so that the day's stored lists are built again.
  void Strategies(bool scratchFree, bool slotFree, bool wheelFree) {
    const std::string v = "v" + std::to_string(++version);
    Accept({Item("scratch_cash", v, Scratch(Motivation(scratchFree ? 3 : 1, 2, 0, 0, 0), {Card("GOLD", 1, 0)}, {})),
            Item("slot_cash", v, Slot(Motivation(slotFree ? 2 : 1, 0, 0, 0, 4), {SlotPrize("1", 1, 1)})),
            Item("turntable_cash", v, Wheel(Motivation(wheelFree ? 3 : 0, 2, 0, 0, 4), {WheelPrize("1", 1, 1)}))});
  }
  std::vector<std::unique_ptr<FakeGame>> games;
  std::vector<std::string> opened;
  int version = 0;
};

TEST_F(AdFailedViewTest, WithoutTipsItOffersTheFirstGameThatStillHasAFreePlay) {
  struct Row {
    bool scratch, slot, wheel;
    AdFailedView::Offer offer;
    const char* tips;
    const char* opens;
  };
  const std::vector<Row> rows = {
      {true, true, true, AdFailedView::Offer::Scratch, AdFailedView::TIPS_SCRATCH, "ScratchGame"},
      {false, true, true, AdFailedView::Offer::Slot, AdFailedView::TIPS_SLOT, "main screen: slot"},
      {false, false, true, AdFailedView::Offer::Wheel, AdFailedView::TIPS_WHEEL, "main screen: wheel"},
      {false, false, false, AdFailedView::Offer::None, AdFailedView::DEFAULT_TIPS, "ScratchGame"},
  };
  for (const Row& row : rows) {
    Strategies(row.scratch, row.slot, row.wheel);
    opened.clear();
    runtime().Get<GameManager>().currentGame = nullptr;
    AdFailedView& view = Popup();
    view.OnFirstDraw();
    EXPECT_EQ(view.offer(), row.offer);
    EXPECT_EQ(view.titleText, AdFailedView::DEFAULT_TITLE);
    EXPECT_EQ(view.buttonText, AdFailedView::DEFAULT_BUTTON);
    EXPECT_EQ(view.tipsText, row.tips);
    view.OnOkClicked();
    EXPECT_EQ(opened, std::vector<std::string>{row.opens}) << row.tips;
  }
}

TEST_F(AdFailedViewTest, TheOpenersTipsAndActionAreKept) {
  Strategies(true, true, true);
  AdFailedView& view = Popup();
  int played = 0;
  int closed = 0;
  view.onClose = [&] { ++closed; };
  view.SetTips("You have not enough coupon", "Play scratch card to win more!", "PLAY NOW", [&] { ++played; });
  view.OnFirstDraw();
  EXPECT_EQ(view.titleText, "You have not enough coupon");
  EXPECT_EQ(view.tipsText, "Play scratch card to win more!");
  EXPECT_EQ(view.buttonText, "PLAY NOW");
  EXPECT_EQ(view.offer(), AdFailedView::Offer::None);
  view.OnOkClicked();
  EXPECT_EQ(played, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(sdk->CountOf("dismissRectangleNative"), 1u);
  EXPECT_EQ(sdk->CountOf("preloadNativeAd"), 1u);
}

TEST_F(AdFailedViewTest, TheNativeAdvertisementGoesInTheStandardPlaceAndLeavesWithThePopUp) {
  AdFailedView& view = Popup();
  view.SetSceneId(AdConfig::native_slot_ad_failed);
  EXPECT_EQ(sdk->LastArgs("showRectangleNative"),
            (NativeArgs{std::string("slot advertising guide_native"), 165, 1294, 750}));
  sdk->Send("NativeShow", "slot advertising guide_native");
  Frames();
  EXPECT_EQ(sdk->CountOf("dismissRectangleNative"), 0u) << "shown while the pop-up is open: it stays";
  view.OnCloseClicked();
  EXPECT_FALSE(view.IsOpen());
  EXPECT_EQ(sdk->CountOf("dismissRectangleNative"), 1u);
  view.OnCloseClicked();
  EXPECT_EQ(sdk->CountOf("dismissRectangleNative"), 1u) << "closing twice closes once";
}

TEST_F(AdFailedViewTest, AnAdvertisementArrivingAfterThePopUpClosedIsDismissed) {
  for (bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "the pop-up is gone" : "the pop-up is closed");
    const size_t before = sdk->CountOf("dismissRectangleNative");
    AdFailedView* view = &Popup();
    view->SetSceneId(AdConfig::native_card_ad_failed);
    if (destroyed) {
      view->GetNode().Destroy();
    } else {
      view->OnCloseClicked();
    }
    Frames();
    const size_t afterClose = sdk->CountOf("dismissRectangleNative");
    sdk->Send("NativeShow", "cards advertising guide_native");
    Frames();
    EXPECT_EQ(sdk->CountOf("dismissRectangleNative"), afterClose + 1);
    EXPECT_GE(afterClose, before);
  }
}

TEST_F(AdFailedViewTest, AsceneKindRecordsTheGuideEventsAndRunsTheLeftCleanup) {
  Strategies(true, true, true);
  int cleanups = 0;
  AdFailedView::removeDelegate() = [&] { ++cleanups; };
  AdFailedView& plain = Popup();
  plain.OnFirstDraw();
  plain.OnOkClicked();
  EXPECT_EQ(cleanups, 0) << "no screen sets a scene kind: the cleanup is left alone";
  EXPECT_EQ(sdk->CountOf("trackEvent"), 0u);

  AdFailedView& slot = Popup();
  slot.sceneType = AppConfig::SceneType::Slot;
  slot.OnFirstDraw();
  slot.OnOkClicked();
  EXPECT_EQ(cleanups, 1);
  EXPECT_FALSE(AdFailedView::removeDelegate()) << "run once and cleared";
  ASSERT_EQ(sdk->CountOf("trackEvent"), 1u);
  EXPECT_EQ(std::get<std::string>(sdk->LastArgs("trackEvent").at(0)), "Guide_Slot_click_OK");

  AdFailedView& spin = Popup();
  spin.sceneType = AppConfig::SceneType::Spin;
  spin.OnCloseClicked();
  EXPECT_EQ(std::get<std::string>(sdk->LastArgs("trackEvent").at(0)), "Guide_Spin_Click_X");
}

}  // namespace
}  // namespace glorvin::test
