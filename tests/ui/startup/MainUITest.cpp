// The main screen: its counters following the balances, the buttons with their analytics and
// games, the wheel's red dot, the tab bar, and the usage time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "core/AppConfig.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "core/TimerManager.h"
#include "economy/GameManager.h"
#include "economy/IGame.h"
#include "economy/TreasureManager.h"
#include "economy/TreasurePopups.h"
#include "fx/SnakeTweenObj.h"
#include "net/DataScript.h"
#include "platform/AppEvents.h"
#include "scene/Canvas.h"
#include "scene/Text.h"
#include "scene/widgets/Button.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/GameOpener.h"
#include "ui/main/MainScreenEvents.h"
#include "ui/main/MainUI.h"
#include "ui/main/TreasureBoxButton.h"

namespace glorvin::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MainUITest : public ScreensFixture {
 protected:
  MainUITest() {
    // Games are not part of these tests: record what would open, at which point of the events.
    Get<GameManager>().openGame = [this](std::string_view type) -> IGame* {
      opened.push_back(std::string(type) + "@" + std::to_string(Events().size()));
      return nullptr;
    };
    MainScreenEvents& asks = Get<MainScreenEvents>();
    const auto record = [this](std::string screen) {
      return [this, screen] { opened.push_back(screen + "@" + std::to_string(Events().size())); };
    };
    screens.push_back(asks.onMenuAsked.Connect(record("settings")));
    screens.push_back(asks.onCashPanelAsked.Connect(record("cash")));
    screens.push_back(asks.onCoinPanelAsked.Connect(record("coins")));
  }

  MainUI& Open() {
    MainUI* main = UICanvas::Instance().GotoView<MainUI>();
    EXPECT_NE(main, nullptr);
    Frames(1);  // Start: the events and the first tab layout
    return *main;
  }

  std::vector<std::string> opened;
  std::vector<Connection> screens;
};

TEST_F(MainUITest, TheCoinCounterRollsToTheWholeBalance) {
  struct Case {
    const char* shown;
    float balance;
    bool animates;
    const char* after;
  };
  const Case cases[] = {
      {"1,000", 12.9f, true, "12"},
      {"12", 12.9f, false, "12"},  // already the balance: no scaling
      {"1,234", 99999, true, "99,999"},
      {"1,2x4", 500, false, "1,2x4"},  // not a number: the routine ends
  };
  MainUI& main = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    main.GoldNum->text = c.shown;
    Get<DataScript>().amountCoins = c.balance;
    EventCenter::TriggerEvent(EventConst::ADD_COIN);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(main.GoldNum->GetNode().LocalScale().x, c.animates ? MainUI::COIN_SCALE_UP : 1.0f);
    Seconds(1.1);
    EXPECT_EQ(main.GoldNum->text, c.after);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(main.GoldNum->GetNode().LocalScale().x, 1.0f);
  }
}

TEST_F(MainUITest, CashAndTokensFollowTheirEvents) {
  MainUI& main = Open();
  DataScript& data = Get<DataScript>();
  data.amountMoney = 0.35f;
  EventCenter::TriggerEvent(EventConst::ADD_MONEY);
  EXPECT_EQ(main.MeiYuanNun->text, "0.35");

  data.slotNum = 0;
  EventCenter::TriggerEvent(EventConst::SLOT_NUM_CHANGE);
  EXPECT_FALSE(main.SlotRed->ActiveSelf());
  data.slotNum = 7;
  EventCenter::TriggerEvent(EventConst::SLOT_NUM_CHANGE);
  EXPECT_TRUE(main.SlotRed->ActiveSelf());
  EXPECT_EQ(main.SlotNumText->text, "7");
  data.slotNum = 0;
  EventCenter::TriggerEvent(EventConst::SLOT_NUM_CHANGE);
  EXPECT_FALSE(main.SlotRed->ActiveSelf());
}

TEST_F(MainUITest, ServerBalancesReachTheLabels) {
  MainUI& main = Open();
  std::vector<AssetsData> list(3);
  list[0].assetType = 0, list[0].amount = 1234567;
  list[1].assetType = 8, list[1].amount = 2.5f;
  list[2].assetType = 2, list[2].amount = 3;
  Get<DataScript>().RefreshBalance(list);
  EXPECT_EQ(main.GoldNum->text, "1,234,567");
  EXPECT_EQ(main.MeiYuanNun->text, "2.5");
  EXPECT_EQ(main.SlotNumText->text, "3");
}

TEST_F(MainUITest, AServerBalanceShowsAsItStands) {
  struct Case {
    int32_t type;
    float amount;
    Text* MainUI::*label;
    const char* text;
  };
  const Case cases[] = {
      {0, 10.5f, &MainUI::GoldNum, "11"},      {0, 12345.6f, &MainUI::GoldNum, "12,346"},
      {2, 7.9f, &MainUI::SlotNumText, "7"},    {2, -1e20f, &MainUI::SlotNumText, "-2147483648"},
      {8, 0.35f, &MainUI::MeiYuanNun, "0.35"},
  };
  MainUI& main = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (Text* label : {main.GoldNum, main.SlotNumText, main.MeiYuanNun}) label->text = "-";
    AssetsData entry;
    entry.assetType = c.type;
    entry.amount = c.amount;
    Get<DataScript>().RefreshBalance(entry);
    for (Text* label : {main.GoldNum, main.SlotNumText, main.MeiYuanNun}) {
      EXPECT_EQ(label->text, label == main.*c.label ? c.text : "-");
    }
  }
}

TEST_F(MainUITest, EachButtonRecordsItsEventAndOpensItsScreen) {
  struct Case {
    Button* MainUI::*button;
    std::string event;
    std::string opens;  // with the number of events sent before it
  };
  const Case cases[] = {
      {&MainUI::SlotBtn, "Slot_Click", "SlotGame@0"},
      {&MainUI::LuckySpinBtn, "spin_click", "TurntableGame@0"},  // after the action
      {&MainUI::DailyCheckBtn, "check_click", "ScratchGame@0"},
      {&MainUI::lettoBtn, "Lotto_click=Lotto_click_all", "LettoGame@0"},
      {&MainUI::SetBtn, "Menu_click", "settings@1"},  // before the action
      {&MainUI::MeiYuanBtn, "Withdraw_Click_ca", "cash@1"},
      {&MainUI::GoldBtn, "Withdraw_Click_nu", "coins@1"},
  };
  MainUI& main = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    sdk->calls.clear();
    opened.clear();
    Tap((main.*c.button)->GetNode());
    EXPECT_THAT(Events(), ElementsAre(c.event));
    EXPECT_THAT(opened, ElementsAre(c.opens));
  }
}

TEST_F(MainUITest, AButtonWhoseScreenIsNotInThisBuildSaysSoInTheLog) {
  screens.clear();
  MainUI& main = Open();
  Tap(main.SetBtn->GetNode());
  Tap(main.MeiYuanBtn->GetNode());
  Tap(main.GoldBtn->GetNode());
  EXPECT_THAT(opened, IsEmpty());
  for (const char* line : {"The menu drawer (SettingView) is not part of this build",
                           "The cash withdrawal panel (SettingView) is not part of this build",
                           "The coin withdrawal panel (SettingView) is not part of this build"}) {
    EXPECT_THAT(rt.debugLines, Contains(line));
  }
}

TEST_F(MainUITest, TheSlotAndWheelOpenWithoutTheirClickEventForOtherCallers) {
  MainUI& main = Open();
  main.OnSlotClicked(nullptr);
  EXPECT_THAT(Events(), IsEmpty());
  EXPECT_THAT(opened, ElementsAre("SlotGame@0"));
  opened.clear();
  // The pop-ups' game opener (the ad-not-ready pop-up) goes through the same buttons.
  Get<GameOpener>().OpenWheel();
  EXPECT_THAT(opened, ElementsAre("TurntableGame@0"));
}

TEST_F(MainUITest, TheWheelsRedDotStaysHiddenForTheRestOfTheDay) {
  rt.clock().SetUtcMilliseconds(1'700'000'000'000);  // 2023-11-14 22:13:20 UTC
  rt.clock().SetLocalOffsetSeconds(3600);            // 23:13:20 local
  MainUI* main = &Open();
  EXPECT_TRUE(main->LuckySpinRed->ActiveSelf());
  Tap(main->LuckySpinBtn->GetNode());
  Tap(main->LuckySpinBtn->GetNode());
  const std::string key = MainUI::LuckySpinRedKey(runtime());
  EXPECT_EQ(key, "LuckySpinRed_2023-11-14 00:00:00");
  EXPECT_EQ(rt.settings().GetInt(key), 1);
  // Hidden only when the screen is next created.
  EXPECT_TRUE(main->LuckySpinRed->ActiveSelf());

  struct Case {
    int64_t laterMs;
    bool dot;
  };
  for (const Case c : {Case{30 * 60 * 1000, false}, Case{50 * 60 * 1000, true}}) {
    SCOPED_TRACE(c.laterMs);
    UICanvas::Instance().DestroyView(*main);
    Frames(1);
    rt.clock().SetUtcMilliseconds(1'700'000'000'000 + c.laterMs);
    main = &Open();
    EXPECT_EQ(main->LuckySpinRed->ActiveSelf(), c.dot);
  }
}

TEST_F(MainUITest, TheTabBarGivesTheSelectedTabItsWidth) {
  MainUI& main = Open();
  ASSERT_EQ(main.bottomRectList.size(), 4u);
  const float selected = main.selectRect->SizeDelta().x;
  const float other = (1080 - selected) / 3;
  struct Case {
    int index;
    bool left, right;
  };
  for (const Case c : {Case{1, true, true}, Case{0, false, true}, Case{3, true, false}}) {
    SCOPED_TRACE(c.index);
    main.SelectIndex(c.index);
    Seconds(0.6);
    float x = 0;
    for (int i = 0; i < 4; ++i) {
      Node* tab = main.bottomRectList[static_cast<size_t>(i)];
      const float width = i == c.index ? selected : other;
      EXPECT_FLOAT_EQ(tab->SizeDelta().x, width);
      EXPECT_FLOAT_EQ(tab->SizeDelta().y, MainUI::TAB_HEIGHT);
      EXPECT_NEAR(tab->AnchoredPosition().x, x + width / 2, 0.01);
      EXPECT_EQ(tab->Find("Text")->ActiveSelf(), i == c.index);
      EXPECT_NEAR(tab->Find("Image")->AnchoredPosition().y, i == c.index ? MainUI::TAB_IMAGE_RAISED : 0, 0.01);
      x += width;
    }
    EXPECT_NEAR(main.selectRect->AnchoredPosition().x, c.index == 0 ? selected / 2 : selected / 2 + other * c.index,
                0.01);
    EXPECT_EQ(main.leftArrow->ActiveSelf(), c.left);
    EXPECT_EQ(main.rightArrow->ActiveSelf(), c.right);
  }
}

TEST_F(MainUITest, AGameButtonsTabFollowsTheGameThatOpened) {
  MainUI& main = Open();
  IGame* current = nullptr;
  struct Game final : IGame {
    explicit Game(std::string n) : name(std::move(n)) {}
    void Enter() override {}
    void Exit() override {}
    std::string GetName() const override { return name; }
    bool IsRunning() const override { return false; }
    std::string name;
  };
  Game slot("SlotGame");
  Get<GameManager>().openGame = [&](std::string_view type) -> IGame* {
    return type == "SlotGame" ? (current = &slot) : nullptr;
  };
  Tap(main.lettoBtn->GetNode());  // not in this build: the tab stays
  EXPECT_EQ(main.selectedIndex, 0);
  Tap(main.SlotBtn->GetNode());
  EXPECT_EQ(current, &slot);
  EXPECT_EQ(main.selectedIndex, 1);
  // With a game open the home page gives way to it.
  Frames(1);
  EXPECT_FALSE(main.homePanel->ActiveSelf());
}

TEST_F(MainUITest, HideMainKeepsOnlyTheTopBarAndTheBackground) {
  MainUI& main = Open();
  main.HideMain();
  std::vector<std::string> shown;
  for (const auto& child : main.GetNode().Children()) {
    if (child->ActiveSelf()) shown.push_back(child->Name());
  }
  EXPECT_THAT(shown, ElementsAre("backimg", "TopUI"));
  main.ShowMain();
  for (const auto& child : main.GetNode().Children()) EXPECT_TRUE(child->ActiveSelf()) << child->Name();

  main.SetTopBannerDepth(12);
  EXPECT_TRUE(main.topBanner->overrideSorting);
  EXPECT_EQ(main.topBanner->sortingOrder, 12);
}

TEST_F(MainUITest, UsageTimeIsMeasuredFromTheLastReturn) {
  Open();
  AppConfig& app = Get<AppConfig>();
  app.life = rt.clock().UtcMilliseconds();
  AppEvents& events = Get<AppEvents>();
  sdk->calls.clear();
  rt.clock().Advance(10);
  events.onBackground.Emit();
  rt.clock().Advance(60);  // in the background
  events.onReturn.Emit();
  rt.clock().Advance(5);
  events.onBackground.Emit();
  events.onReturn.Emit();
  rt.clock().Advance(2.5);
  events.onQuit.Emit();
  EXPECT_THAT(Events(), ElementsAre("Life_time=10000", "Life_time=5000", "Life_time=2500"));
}

TEST_F(MainUITest, TheBoxButtonCountsDownThenWigglesAndOpensOnlyWhenReady) {
  Get<TimerManager>();
  MainUI& main = Open();
  auto* button = main.GetNode().GetComponentInChildren<TreasureBoxButton>();
  ASSERT_NE(button, nullptr);
  TreasureManager& box = Get<TreasureManager>();
  int videoPopups = 0;
  struct CountingPopups final : TreasurePopups {
    explicit CountingPopups(int& count) : video(count) {}
    void OpenVideoPopup() override { ++video; }
    void OpenOpenedPopup() override {}
    int& video;
  };
  rt.runtime().Install<TreasurePopups>(std::make_unique<CountingPopups>(videoPopups));
  GameServerData data;
  data.countdown = 3;
  data.ads = GameServerAds{};
  data.ads->actual.video = true;
  box.GetProgress(data);
  Frames(1);
  EXPECT_TRUE(button->textBg->ActiveSelf());
  EXPECT_EQ(button->countdownText->text, "00:00:03");
  EXPECT_FALSE(button->snakeTweenObj->issnake);
  Tap(button->GetNode());  // still counting down: ignored
  EXPECT_EQ(videoPopups, 0);
  Seconds(1.05);
  EXPECT_EQ(button->countdownText->text, "00:00:02");
  Seconds(2);
  EXPECT_EQ(button->countdownText->text, "00:00:00");
  Seconds(1);  // the timer ends one period after the last second it counted
  EXPECT_FALSE(button->textBg->ActiveSelf());
  EXPECT_FALSE(button->countdownText->GetNode().ActiveSelf());
  EXPECT_TRUE(button->snakeTweenObj->issnake);
  Tap(button->GetNode());
  EXPECT_EQ(videoPopups, 1);
  box.HideBox();
  EXPECT_FALSE(button->GetNode().ActiveSelf());
}

TEST(MainUIText, ShownNumbersAreReadWithoutTheirSeparators) {
  EXPECT_EQ(MainUI::ShownNumber("1,234,567"), 1234567);
  EXPECT_EQ(MainUI::ShownNumber("0"), 0);
  EXPECT_EQ(MainUI::ShownNumber("-1,000"), -1000);
  for (const char* bad : {"", "1.5", "abc", "12a", ",", " 12"})
    EXPECT_EQ(MainUI::ShownNumber(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace glorvin::test
