// The lotto's pieces built from their templates: the prize-level panels fill one row per level
// and never read past either list, a ticket row drops the winning balls in one a second and
// lights the matches, and only the balls of the ticket being filled take taps.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "LottoFixture.h"
#include "core/AppConfig.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "games/lotto/LettoAboutPanel.h"
#include "games/lotto/LettoHowPanel.h"
#include "games/lotto/LettoPickNumber.h"
#include "games/lotto/LettoSetController.h"
#include "games/lotto/LettoUnPickNumber.h"
#include "platform/Settings.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/widgets/Toggle.h"

namespace glorvin::test {
namespace {

class LettoPanels : public LottoFixture {
 protected:
  // How many rows of a level list are shown.
  static int RowsShown(const std::vector<Text*>& texts) {
    int shown = 0;
    for (Text* text : texts) shown += text->GetNode().Parent()->ActiveSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(LettoPanels, TheLevelPanelsFillTheShorterOfTheirRowsAndTheLevels) {
  LettoHowPanel& how = Build<LettoHowPanel>("Games/LettoHowPanel");
  LettoAboutPanel& about = Build<LettoAboutPanel>("Games/LettoAboutPanel");
  ASSERT_EQ(how.texts.size(), 6u);
  ASSERT_EQ(about.typeTexts.size(), 6u);
  const std::vector<AssetsData> plan = PlanLevels();
  std::vector<AssetsData> eight = plan;
  eight.push_back(Level("USD", 2000, "5+1"));
  eight.push_back(Level("USD", 3000, "5+1"));

  struct Case {
    const char* what;
    std::vector<AssetsData> levels;
    int rows;
  };
  const Case cases[] = {
      {"more levels than rows", eight, 6},
      {"fewer levels than rows", {plan.begin(), plan.begin() + 4}, 4},
      {"no levels", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.settings().DeleteKey(LettoHowPanel::SHOW_KEY);
    how.Show(c.levels);
    about.Show(c.levels);
    EXPECT_EQ(RowsShown(how.texts), c.rows);
    EXPECT_EQ(RowsShown(about.typeTexts), c.rows);
    for (int i = 0; i < c.rows; ++i) {
      const std::string amount = about.amountTexts[static_cast<size_t>(i)]->text;
      EXPECT_NE(amount, "$0") << "row " << i;
    }
    how.Hide();
    about.Hide();
  }
  // The levels of the plan as the player reads them.
  rt.settings().DeleteKey(LettoHowPanel::SHOW_KEY);
  how.Show(PlanLevels());
  about.Show(PlanLevels());
  EXPECT_EQ(how.texts[0]->text, "match  =  200 coins");
  EXPECT_EQ(how.texts[2]->text, "match  =  $0.5");
  EXPECT_EQ(about.typeTexts[4]->text, "Cash");
  EXPECT_EQ(about.amountTexts[4]->text, "$100");
  EXPECT_EQ(about.amountTexts[4]->color, runtime().Get<AppConfig>().moneyColor);
  EXPECT_EQ(about.typeTexts[1]->text, "Coins");
  // What each level takes, drawn as balls: three blue, no red.
  Node* pattern = about.patterns[2];
  ASSERT_NE(pattern, nullptr);
  std::string balls;
  for (const char* name : {"b0", "b1", "b2", "b3", "b4", "r"}) balls += pattern->Find(name)->ActiveSelf() ? '1' : '0';
  EXPECT_EQ(balls, "111000");
}

TEST_F(LettoPanels, HowToPlayShowsOnceAndItsToggleDecidesTheNextVisit) {
  LettoHowPanel& how = Build<LettoHowPanel>("Games/LettoHowPanel");
  how.Show(PlanLevels());
  EXPECT_TRUE(how.GetNode().ActiveSelf());
  EXPECT_TRUE(rt.settings().HasKey(LettoHowPanel::SHOW_KEY));
  BackKey();
  EXPECT_FALSE(how.GetNode().ActiveSelf());
  how.Show(PlanLevels());
  EXPECT_FALSE(how.GetNode().ActiveSelf()) << "shown once";
  // Switching the toggle off (and on again) is remembered at once.
  how.GetNode().SetActive(true);
  Frames(1);
  Tap(*how.showAgainToggle->GetNode().Find("box"));
  EXPECT_FALSE(rt.settings().HasKey(LettoHowPanel::SHOW_KEY));
  Tap(*how.showAgainToggle->GetNode().Find("box"));
  EXPECT_TRUE(rt.settings().HasKey(LettoHowPanel::SHOW_KEY));
}

TEST_F(LettoPanels, TheWinningBallsDropOneASecondAndTheMatchesLightUp) {
  LettoSetController& win = Build<LettoSetController>("Games/LettoSetBig");
  LettoSetController& ticket = Build<LettoSetController>("Games/LettoSet");
  win.SetNumber(Ticket({7, 8, 9, 10, 11}, 5), false);
  // Blue 5 and red 7: neither matches the other colour's number.
  ticket.SetNumber(Ticket({5, 9, 40, 41, 11}, 7), true);
  const float restY = win.Numbers()[0]->GetNode().AnchoredPosition().y;

  struct Landed {
    double at;
    bool finish;
    int32_t number;
    BallType type;
  };
  std::vector<Landed> landed;
  const double start = rt.clock().UnscaledTime();
  win.PlayDrawAnimation([&](bool finish, int32_t number, BallType type) {
    landed.push_back({rt.clock().UnscaledTime() - start, finish, number, type});
    ticket.Pick(number, type);
  });
  EXPECT_FLOAT_EQ(win.Numbers()[3]->GetNode().AnchoredPosition().y, restY + LettoSetController::DROP_HEIGHT);
  rt.Run(7);

  ASSERT_EQ(landed.size(), 6u);
  const int32_t numbers[] = {7, 8, 9, 10, 11, 5};
  for (size_t i = 0; i < landed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(landed[i].at, static_cast<double>(i) + LettoSetController::DROP_TIME, 0.1);
    EXPECT_EQ(landed[i].finish, i == 5);
    EXPECT_EQ(landed[i].number, numbers[i]);
    EXPECT_EQ(landed[i].type, i == 5 ? BallType::RED : BallType::BLUE);
    EXPECT_FLOAT_EQ(win.Numbers()[i]->GetNode().AnchoredPosition().y, restY);
  }
  std::string lit;
  for (LettoPickNumber* ball : ticket.Numbers()) lit += ball->Highlighted() ? '1' : '0';
  EXPECT_EQ(lit, "010010");
  // The matched balls turn to the normal look; the others keep waiting in grey.
  EXPECT_EQ(ticket.Numbers()[1]->bgImage->SpriteName(), ticket.Numbers()[1]->blueSprite);
  EXPECT_EQ(ticket.Numbers()[0]->bgImage->SpriteName(), ticket.Numbers()[0]->unPickSprite);

  // A new number takes the highlight away; a short list empties the balls it has no number for.
  ticket.SetNumber(Ticket({1, 2}, 3), false);
  lit.clear();
  for (LettoPickNumber* ball : ticket.Numbers()) lit += ball->Highlighted() ? '1' : (ball->selected ? 's' : '-');
  EXPECT_EQ(lit, "ss---s");
}

TEST_F(LettoPanels, ADrawStartedAgainHalfWayLandsEachBallOnceAndEndsOnce) {
  LettoSetController& win = Build<LettoSetController>("Games/LettoSetBig");
  win.SetNumber(Ticket({7, 8, 9, 10, 11}, 5), false);
  std::vector<int32_t> first, second;
  int finishes = 0;
  win.PlayDrawAnimation([&](bool finish, int32_t number, BallType) {
    first.push_back(number);
    finishes += finish ? 1 : 0;
  });
  rt.Run(2.2);
  win.PlayDrawAnimation([&](bool finish, int32_t number, BallType) {
    second.push_back(number);
    finishes += finish ? 1 : 0;
  });
  rt.Run(7);
  EXPECT_EQ(first, (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(second, (std::vector<int32_t>{7, 8, 9, 10, 11, 5}));
  EXPECT_EQ(finishes, 1) << "one claim for the period";
}

TEST_F(LettoPanels, OnlyTheBallsOfTheTicketBeingFilledTakeTaps) {
  std::vector<std::string> heard;
  const void* key = &heard;
  Connection picked = EventCenter::StartListening(
      EventConst::PICK_NUMBER, key,
      std::function<void(int32_t)>([&](int32_t n) { heard.push_back("pick " + std::to_string(n)); }));
  Connection unPicked = EventCenter::StartListening(
      EventConst::UN_PICK_NUMBER, key, std::function<void(int32_t, BallType)>([&](int32_t n, BallType type) {
        heard.push_back("unpick " + std::to_string(n) + (type == BallType::RED ? " red" : " blue"));
      }));

  LettoSetController& row = Build<LettoSetController>("Games/LettoSet");
  row.SetNumber(Ticket({1, 2, 3, 4, 5}, 6), false);
  Tap(row.Numbers()[0]->GetNode());
  EXPECT_TRUE(heard.empty()) << "a ticket shown for its draw";

  // The ticket slots of the pick panel: an empty one says nothing, a chosen one asks to be given
  // back with its colour.
  auto made = templates().Instantiate("Games/LettoSet", &scene().RootCanvas());
  ASSERT_TRUE(made) << made.ErrorText();
  LettoSetController& slots = *(*made)->GetComponent<LettoSetController>();
  for (LettoPickNumber* slot : slots.Numbers()) {
    slot->clickable = true;
    slot->UnPick();
  }
  Frames(1);
  slots.Numbers()[5]->Pick(6, false);
  Tap(slots.Numbers()[0]->GetNode());
  Tap(slots.Numbers()[5]->GetNode());
  LettoUnPickNumber& ball = Build<LettoUnPickNumber>("Games/LettoBoardBall");
  ball.Init(17);
  Tap(ball.GetNode());
  ball.Pick();
  Tap(ball.GetNode());
  EXPECT_EQ(heard, (std::vector<std::string>{"unpick 6 red", "pick 17", "unpick 17 blue"}));
}

}  // namespace
}  // namespace glorvin::test
