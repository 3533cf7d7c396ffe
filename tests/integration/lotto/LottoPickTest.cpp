// Filling a ticket with taps against the local server: the board's rules (five distinct blue
// numbers, then one red), Quick Pick completing what was chosen, and giving numbers back.

#include <gtest/gtest.h>

#include <set>

#include "LottoSession.h"
#include "games/lotto/LettoGame.h"
#include "games/lotto/LettoPickNumber.h"
#include "games/lotto/LettoPickNumberPanel.h"
#include "games/lotto/LettoUnPickNumber.h"

namespace glorvin::test {
namespace {

class LottoPick : public LottoSession {
 protected:
  void SetUp() override {
    Start();
    OpenLotto();
    ASSERT_EQ(Play("click //howPanel//playBtn\nwait 0.5\nexpect-visible //pickNumberPanel\n"), 0) << output;
    panel = LettoGame::Instance()->pickNumberPanel;
  }
  // The six slots as the player sees them: numbers, "-" for an empty slot.
  std::string Slots() {
    std::string shown;
    for (LettoPickNumber* slot : panel->pickNumbers) {
      shown += (shown.empty() ? "" : " ") + (slot->selected ? std::to_string(slot->index) : std::string("-"));
    }
    return shown;
  }
  std::string Label() { return Text("//pickNumberPanel/btn/btnText"); }
  std::string Title() { return Text("//pickNumberPanel//titleText"); }

  LettoPickNumberPanel* panel = nullptr;
};

TEST_F(LottoPick, FiveBlueThenOneRedAndASixthBlueIsIgnored) {
  EXPECT_EQ(Title(), "Pick your numbers");
  EXPECT_EQ(Label(), "Quick Pick");
  ASSERT_EQ(Play("click //bluePanel/0\nclick //bluePanel/59\nclick //bluePanel/30\nclick //bluePanel/7\n"), 0)
      << output;
  EXPECT_EQ(Slots(), "0 59 30 7 - -");
  EXPECT_EQ(Label(), "Quick Pick");
  ASSERT_EQ(Play("click //bluePanel/12\nclick //bluePanel/44\n"), 0) << output;
  EXPECT_EQ(Slots(), "0 59 30 7 12 -") << "a sixth blue number is ignored";
  EXPECT_EQ(Label(), "Continue");
  EXPECT_FALSE(panel->unPickBlueNumbers[44]->selected);

  ASSERT_EQ(Play("click //pickNumberPanel/btn\nexpect-hidden //bluePanel\nexpect-visible //redPanel\n"
                 "click //redPanel/29\nclick //redPanel/3\n"),
            0)
      << output;
  EXPECT_EQ(Title(), "Pick one lucky number");
  EXPECT_EQ(Slots(), "0 59 30 7 12 29") << "a second red number is ignored";
  EXPECT_EQ(Label(), "Looks Fine");
  EXPECT_EQ(panel->redCount, 1);
}

TEST_F(LottoPick, GivingBackABlueNumberWhileTheRedIsChosenReturnsToTheBlueBoard) {
  ASSERT_EQ(Play(PickTicket({4, 8, 15, 16, 23}, 2)), 0) << output;
  EXPECT_EQ(Slots(), "4 8 15 16 23 2");
  // The slot of 15 in the ticket row: the red number goes too.
  ASSERT_EQ(Play("click //pickNumberPanel/pickNumbers/2\nexpect-visible //bluePanel\nexpect-hidden //redPanel\n"), 0)
      << output;
  EXPECT_EQ(Slots(), "4 8 - 16 23 -");
  EXPECT_EQ(Title(), "Pick your numbers");
  EXPECT_EQ(Label(), "Quick Pick");
  EXPECT_EQ(panel->redCount, 0);
  EXPECT_FALSE(panel->unPickRedNumbers[2]->selected);
  EXPECT_FALSE(panel->unPickBlueNumbers[15]->selected);
  // The freed slot takes the next number; the board gives a number back too.
  ASSERT_EQ(Play("click //bluePanel/42\nclick //bluePanel/8\n"), 0) << output;
  EXPECT_EQ(Slots(), "4 - 42 16 23 -");
  // The red number given back alone keeps the red board.
  ASSERT_EQ(Play("click //bluePanel/9\nclick //pickNumberPanel/btn\nclick //redPanel/11\n"
                 "click //pickNumberPanel/pickNumbers/5\nexpect-visible //redPanel\n"),
            0)
      << output;
  EXPECT_EQ(Slots(), "4 9 42 16 23 -");
  EXPECT_EQ(Label(), "Quick Pick");
  EXPECT_EQ(Title(), "Pick one lucky number");
}

TEST_F(LottoPick, QuickPickKeepsTheChosenNumbersAndCompletesFiveDistinctOnes) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(Play("click //bluePanel/33\nclick //bluePanel/34\nclick //pickNumberPanel/btn\n"), 0) << output;
    std::set<int32_t> blue;
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(panel->pickNumbers[static_cast<size_t>(i)]->selected);
      blue.insert(panel->pickNumbers[static_cast<size_t>(i)]->index);
    }
    EXPECT_EQ(blue.size(), 5u);
    EXPECT_EQ(panel->pickNumbers[0]->index, 33);
    EXPECT_EQ(panel->pickNumbers[1]->index, 34);
    for (int32_t n : blue) {
      EXPECT_GE(n, 0);
      EXPECT_LT(n, 60);
      EXPECT_TRUE(panel->unPickBlueNumbers[static_cast<size_t>(n)]->selected);
    }
    EXPECT_EQ(Label(), "Continue");
    // In the red phase it picks a red number, and then nothing more.
    ASSERT_EQ(Play("click //pickNumberPanel/btn\nclick //pickNumberPanel/btn\n"), 0) << output;
    const int32_t red = panel->pickNumbers[5]->index;
    EXPECT_GE(red, 0);
    EXPECT_LT(red, 30);
    EXPECT_EQ(Label(), "Looks Fine");
    panel->QuickPick();
    EXPECT_EQ(panel->pickNumbers[5]->index, red);
    panel->Show();
  }
}

}  // namespace
}  // namespace glorvin::test
