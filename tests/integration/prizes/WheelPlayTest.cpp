// The prize wheel against the local server, reached from the main screen's wheel tab: a spin's
// report reaches the server before the wheel turns onto the prize's segment, the reward view
// announces it and OK flies it into the counter; spins by video, the locked spin's countdown,
// doubling, a second tap while the report is out, and a refused report.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrizeSession.h"
#include "games/wheel/TurntableGame.h"
#include "games/wheel/TurntableItem.h"
#include "games/wheel/WheelLayout.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "server/config/FaultInjector.h"
#include "wire/NumberText.h"
#include "wire/ServerPaths.h"

namespace glorvin::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// A wheel strategy whose eight prizes "1" … "8" all have no weight but prize `paid` + 1 (so every
// spin draws it): `free` free spins, then spins by video, one video giving `rate` spins, `videos` of
// them a day, each locked for `lockSeconds` after the first.
std::string Wheel(int paid, const std::string& currency, int awardType, double amount, int free = 4, int rate = 3,
                  int videos = 10, int lockSeconds = 3600) {
  std::string configs;
  for (int i = 0; i < 8; ++i) {
    const bool drawn = i == paid;
    if (!configs.empty()) configs += ",";
    configs += R"({"currencyCode":")" + (drawn ? currency : std::string("GOLD")) + R"(","id":")" +
               std::to_string(i + 1) + R"(","awardType":)" + std::to_string(drawn ? awardType : 0) + R"(,"amount":)" +
               (drawn ? GeneralText(static_cast<float>(amount)) : std::to_string(100 * (i + 1))) +
               R"(,"weightForFirst":0,"weight":)" + (drawn ? "1" : "0") + "}";
  }
  return R"({"adsBegin":2,"adsInterval":3,"motivatedConfig":{"beginTimes":)" + std::to_string(free) +
         R"(,"motivatedRate":)" + std::to_string(rate) + R"(,"interval":1,"duration":)" + std::to_string(lockSeconds) +
         R"(,"maxTimes":)" + std::to_string(videos) + R"(},"configs":[)" + configs + "]}";
}

constexpr const char* OPEN_WHEEL = "click //LuckySpinBtn\nwait-for TurntableGame//spinBtn 5\nwait 0.5\n";
constexpr const char* SPIN = "click TurntableGame//spinBtn\n";

class WheelPlay : public PrizeSession {
 protected:
  TurntableGame* Game() {
    Node* node = rt.runtime().Get<Scene>().RootCanvas().Find("TurntableGame");
    return node ? node->GetComponent<TurntableGame>() : nullptr;
  }
  float WheelAngle() { return Game()->ItemParent->LocalRotation(); }
  // The first segment of the prize with `id` (the strategy's list comes in its own order).
  int SegmentOf(const std::string& id) {
    const std::vector<TurntableItem*>& items = Game()->items;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i]->id == id) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(WheelPlay, AFreeSpinIsReportedTurnsOntoItsPrizeAndPaysIt) {
  Start(Wheel(3, "GOLD", 0, 1500));
  ASSERT_EQ(Play(OPEN_WHEEL), 0) << output;
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Text("TurntableGame//btnText"), "Free 3/3");
  const double goldBefore = ServerBalance("GOLD");

  ASSERT_EQ(Play(std::string(SPIN) + "wait 1\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount(TurntableGame::SPIN_CODE), 1) << "reported before the wheel turns";
  EXPECT_DOUBLE_EQ(ServerBalance("GOLD"), goldBefore + 1500);
  EXPECT_TRUE(Game()->SpinTween().IsActive());
  EXPECT_TRUE(Game()->isRunning);

  ASSERT_EQ(Play("wait-for WinView 8\nwait 2\nexpect-text WinView//coinNumberText 1,500\nscreenshot prize.png\n"), 0)
      << output;
  EXPECT_FLOAT_EQ(WheelAngle(), WheelLayout::RestAngle(SegmentOf("4"))) << "at rest on the prize's segment";
  EXPECT_FALSE(Game()->isRunning);
  EXPECT_EQ(Text("TurntableGame//btnText"), "Free 2/3");

  ASSERT_EQ(Play("click WinView//OkBtn\nexpect-hidden WinView\nwait 3\n"), 0) << output;
  EXPECT_EQ(Text("//GoldNum"), GroupedText(static_cast<float>(goldBefore + 1500)));
}

TEST_F(WheelPlay, ASecondTapWhileTheReportIsOutDrawsNothing) {
  Start(Wheel(3, "GOLD", 0, 1500));
  ASSERT_EQ(Play(OPEN_WHEEL), 0) << output;
  // The second tap lands two frames after the first, before the server has answered.
  ASSERT_EQ(Play(std::string(SPIN) + SPIN + SPIN + "wait-for WinView 8\nwait 3.2\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount(TurntableGame::SPIN_CODE), 1);
  EXPECT_EQ(Text("TurntableGame//btnText"), "Free 2/3") << "one spin spent";
  EXPECT_FLOAT_EQ(WheelAngle(), WheelLayout::RestAngle(SegmentOf("4")));
}

TEST_F(WheelPlay, ARefusedReportSaysSoAndLaysTheButtonOut) {
  Start(Wheel(3, "GOLD", 0, 1500));
  ASSERT_EQ(Play(OPEN_WHEEL), 0) << output;
  ASSERT_TRUE(Fail(server_paths::BALANCE_CHANGE, 500, 1));
  const float before = WheelAngle();
  ASSERT_EQ(Play(std::string(SPIN) + "wait 2\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount(TurntableGame::SPIN_CODE), 0);
  EXPECT_FALSE(toasts->shown.empty());
  EXPECT_FALSE(Game()->isRunning);
  EXPECT_FLOAT_EQ(WheelAngle(), before) << "no turn for a prize the server has not credited";
  EXPECT_EQ(Text("TurntableGame//btnText"), "Free 2/3") << "the drawn spin stays spent";

  // The next tap spins again.
  ASSERT_EQ(Play(std::string(SPIN) + "wait-for WinView 8\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount(TurntableGame::SPIN_CODE), 1);
}

TEST_F(WheelPlay, TheGameCannotBeLeftWhileTheReportIsOut) {
  Start(Wheel(3, "GOLD", 0, 1500));
  ASSERT_EQ(Play(OPEN_WHEEL), 0) << output;
  // The scratch tab tapped right after the spin: the wheel stays until its prize is shown.
  ASSERT_EQ(Play(std::string(SPIN) + "click //DailyCheckBtn\nwait-for WinView 8\nwait 3.2\n"), 0) << output;
  ASSERT_NE(Game(), nullptr);
  EXPECT_TRUE(Game()->GetNode().ActiveInHierarchy());
  EXPECT_EQ(ServerLedgerCount(TurntableGame::SPIN_CODE), 1);
}

TEST_F(WheelPlay, SpinsByVideoThenTheLockedSpinWithItsCountdown) {
  // One free spin, then one video of one spin, then a lock of ten minutes.
  Start(Wheel(3, "GOLD", 0, 1500, 2, 1, 2, 600));
  ASSERT_EQ(Play(OPEN_WHEEL), 0) << output;
  std::string labels = Text("TurntableGame//btnText");
  ASSERT_EQ(Play(std::string(SPIN) + "wait-for WinView 8\nwait 3.2\nclick WinView//OkBtn\nwait 2\n"), 0) << output;
  labels += " | " + Text("TurntableGame//btnText");
  EXPECT_TRUE(Game()->videoIcon->ActiveSelf()) << labels;
  EXPECT_TRUE(Game()->tipsObj->GetNode().ActiveSelf()) << "the hint flashes";

  // The video (rewarded at once without the native SDK) spins the wheel.
  ASSERT_EQ(Play(std::string(SPIN) + "wait-for WinView 8\nwait 3.2\nclick WinView//OkBtn\nwait 2\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount(TurntableGame::SPIN_CODE), 2);
  labels += " | " + Text("TurntableGame//btnText");

  ASSERT_TRUE(Game()->Locked()) << labels;
  EXPECT_TRUE(Game()->countdownText->GetNode().ActiveSelf());
  const std::string countdown = Text("TurntableGame//countdownText");
  EXPECT_THAT(countdown, HasSubstr("00:")) << labels;
  ASSERT_EQ(Play(std::string(SPIN) + "wait 1\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount(TurntableGame::SPIN_CODE), 2) << "a locked spin draws nothing";
  ASSERT_FALSE(toasts->shown.empty());
  EXPECT_THAT(toasts->shown.back(), HasSubstr(TurntableGame::LOCKED));
  EXPECT_NE(Text("TurntableGame//countdownText"), countdown) << "the countdown runs";

  // Once the lock has run out the button offers the video again.
  ASSERT_EQ(Play("advance 601\nwait 2\n"), 0) << output;
  EXPECT_FALSE(Game()->Locked()) << labels;
  ASSERT_EQ(Play(std::string(SPIN) + "wait-for WinView 8\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount(TurntableGame::SPIN_CODE), 3);
}

TEST_F(WheelPlay, ASpinAfterTheServerDayHasEndedRollsTheDayOverForTheButton) {
  Start(Wheel(3, "GOLD", 0, 1500));
  ASSERT_EQ(Play(OPEN_WHEEL), 0) << output;
  ASSERT_EQ(Play(std::string(SPIN) + "wait-for WinView 8\nwait 3.2\nclick WinView//OkBtn\nwait 2\n"), 0) << output;
  ASSERT_EQ(Text("TurntableGame//btnText"), "Free 2/3");

  // A day later (the game left open): the spin is played on the old day's count, and once its
  // prize is shown the day rolls over and the button offers the new day's spins.
  ASSERT_EQ(Play("advance 86400\nwait 1\n" + std::string(SPIN) + "wait-for WinView 8\nwait 3.2\n"), 0) << output;
  ASSERT_EQ(Play("click WinView//OkBtn\nwait 3\nexpect-hidden LoadingView\n"), 0) << output;
  EXPECT_EQ(ServerLedgerCount(TurntableGame::SPIN_CODE), 2);
  EXPECT_EQ(Text("TurntableGame//btnText"), "Free 3/3");
}

TEST_F(WheelPlay, DoublingATokenPrizeIsReportedAndShown) {
  Start(Wheel(5, "LUCKY_SLOT", 2, 3));
  ASSERT_EQ(Play(OPEN_WHEEL), 0) << output;
  const double before = ServerBalance("LUCKY_SLOT");
  ASSERT_EQ(Play(std::string(SPIN) +
                 "wait-for WinView 8\nwait 1\nexpect-text WinView//propNumberText x3\nclick WinView//DoubleBtn\n"
                 "wait 1\nexpect-text WinView//propNumberText x6\nscreenshot doubled.png\n"),
            0)
      << output;
  EXPECT_EQ(ServerLedgerCount(TurntableGame::DOUBLE_CODE), 1);
  EXPECT_DOUBLE_EQ(ServerBalance("LUCKY_SLOT"), before + 6);
}

}  // namespace
}  // namespace glorvin::test
