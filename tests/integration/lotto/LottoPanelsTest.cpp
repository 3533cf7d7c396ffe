// The lotto's information panels against the local server: the past draws (asked for once per
// lotto view, one row per draw), the how-to-play panel (the first visit only, unless its toggle
// is switched off) and the prize levels, each closed by the back key.

#include <gtest/gtest.h>

#include "LottoSession.h"
#include "games/lotto/LettoGame.h"
#include "games/lotto/LettoHistoryItem.h"
#include "games/lotto/LettoHistoryPanel.h"
#include "games/lotto/LettoHowPanel.h"
#include "platform/Settings.h"
#include "scene/Text.h"

namespace glorvin::test {
namespace {

class LottoPanels : public LottoSession {};

TEST_F(LottoPanels, ThePastDrawsAreAskedForOnceAndShownOneARow) {
  Start();
  OpenLotto();
  // Three periods drawn before the player looks.
  ASSERT_EQ(Play("click //howPanel//playBtn\nadvance 215\nwait 1\nclick //pickNumberPanel/historyBtn\nwait 1\n"
                 "expect-visible //historyPanel\nscreenshot history.png\n"),
            0)
      << output;
  LettoHistoryPanel* history = LettoGame::Instance()->historyPanel;
  ASSERT_TRUE(history->lettoNumbers);
  ASSERT_EQ(history->useItems.size(), 3u);
  EXPECT_FALSE(Shown("//historyPanel//empty"));
  // Newest first, as the server lists them; the period's text and its six numbers per row.
  const LettoNumber& newest = history->lettoNumbers->front();
  EXPECT_EQ(history->useItems[0]->dateText->text, newest.period);
  EXPECT_EQ(history->useItems[0]->GetNode().GetSiblingIndex(), 0);
  EXPECT_EQ(Text("//historyPanel//list/Item/setController/0/numText"), "1");
  EXPECT_EQ(Text("//historyPanel//list/Item/setController/5/numText"), "0");
  EXPECT_GT(history->useItems[0]->dateText->text, history->useItems[2]->dateText->text);

  // Closed by the back key, opened again from the other button: no second request.
  ASSERT_EQ(
      Play("key back\nwait 0.5\nexpect-hidden //historyPanel\n" + PickTicket({1, 2, 3, 4, 5}, 0) +
           "click //pickNumberPanel/btn\nwait 1\nclick //drawingPanel/historyBtn\nwait 1\n"
           "expect-visible //historyPanel\nclick //historyPanel//CloseBtn\nwait 0.5\nexpect-hidden //historyPanel\n"),
      0)
      << output;
  EXPECT_EQ(RequestTimes(HISTORY_PATH).size(), 1u);
  EXPECT_EQ(history->useItems.size(), 3u);
}

TEST_F(LottoPanels, APageOfFewerDrawsPutsRowsBackAndALongerOneTakesThemAgain) {
  Start();
  OpenLotto();
  ASSERT_EQ(Play("click //howPanel//playBtn\nadvance 145\nwait 1\nclick //pickNumberPanel/historyBtn\nwait 1\n"), 0)
      << output;
  LettoHistoryPanel* history = LettoGame::Instance()->historyPanel;
  ASSERT_EQ(history->useItems.size(), 2u);
  std::vector<LettoNumber> three = *history->lettoNumbers;
  three.push_back(three.front());
  history->lettoNumbers = std::vector<LettoNumber>{three[0]};
  history->Layout();
  EXPECT_EQ(history->useItems.size(), 1u);
  EXPECT_EQ(history->historyItems.size(), 1u);
  history->lettoNumbers = three;
  history->Layout();
  EXPECT_EQ(history->useItems.size(), 3u);
  EXPECT_EQ(history->historyItems.size(), 0u);
}

TEST_F(LottoPanels, HowToPlayShowsOnTheFirstVisitOnlyUnlessItsToggleIsSwitchedOff) {
  Start();
  OpenLotto();
  ASSERT_EQ(Play("expect-visible //howPanel\nexpect-text //howPanel//levelList/0/text \"match  =  200 coins\"\n"
                 "expect-text //howPanel//levelList/5/text \"match  =  $1000\"\n"
                 "key back\nexpect-hidden //howPanel\nexpect-visible //pickNumberPanel\n"),
            0)
      << output;
  // Every state reply offers it; it is not shown again.
  ASSERT_EQ(Play("click MainUI//DailyCheckBtn\nwait 1\n"), 0) << output;
  OpenLotto();
  ASSERT_EQ(Play("expect-hidden //howPanel\n"), 0) << output;
  EXPECT_TRUE(rt.runtime().Get<Settings>().HasKey(LettoHowPanel::SHOW_KEY));

  // Its toggle switched off: the next visit shows it again.
  rt.runtime().Get<Settings>().DeleteKey(LettoHowPanel::SHOW_KEY);
  ASSERT_EQ(Play("click MainUI//DailyCheckBtn\nwait 1\n"), 0) << output;
  OpenLotto();
  ASSERT_EQ(Play("expect-visible //howPanel\nclick //howPanel//showAgainToggle\nclick //howPanel//playBtn\n"
                 "click MainUI//DailyCheckBtn\nwait 1\n"),
            0)
      << output;
  EXPECT_FALSE(rt.runtime().Get<Settings>().HasKey(LettoHowPanel::SHOW_KEY));
  OpenLotto();
  ASSERT_EQ(Play("expect-visible //howPanel\n"), 0) << output;
}

TEST_F(LottoPanels, ThePrizeLevelsReadTheirKindAndAmount) {
  Start();
  OpenLotto();
  ASSERT_EQ(Play("click //howPanel//playBtn\nclick //pickNumberPanel/aboutBtn\nwait 0.5\nexpect-visible //aboutPanel\n"
                 "expect-text //aboutPanel//levelList/0/type Coins\n"
                 "expect-text //aboutPanel//levelList/1/amount 1,000\n"
                 "expect-text //aboutPanel//levelList/2/type Cash\n"
                 "expect-text //aboutPanel//levelList/5/amount $1000\n"
                 "key back\nwait 0.5\nexpect-hidden //aboutPanel\n"),
            0)
      << output;
}

}  // namespace
}  // namespace glorvin::test
