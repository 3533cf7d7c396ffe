// The reward view: its three presentations, the 3-second close, doubling through the video, the
// native advertisement rule, and the invitation form.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "economy/AdConfig.h"
#include "fx/CoinParticleSystem.h"
#include "fx/MoneyParticleSystem.h"
#include "net/DataScript.h"
#include "scene/Text.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/WinView.h"

namespace glorvin::test {
namespace {

using ::testing::ElementsAre;
using Type = WinView::ASSETS_TYPE;

class WinViewTest : public ScreensFixture {
 protected:
  WinView& View() {
    WinView* view = WinView::Instance();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  static bool Shown(const Node* node) { return node && node->ActiveSelf(); }
  // Which of the view's parts are shown, by field name.
  std::vector<std::string> ShownParts() {
    WinView& v = View();
    const std::pair<const char*, Node*> parts[] = {
        {"coinUI", v.coinUI},           {"propUI", v.propUI},         {"moneyUI", v.moneyUI},
        {"BigWin", v.BigWin},           {"YouWin", v.YouWin},         {"DoubleBtn", v.DoubleBtn},
        {"DoubleOkBtn", v.DoubleOkBtn}, {"InviteEarn", v.InviteEarn}, {"CloseBtn", v.CloseBtn}};
    std::vector<std::string> out;
    for (const auto& [name, node] : parts) {
      // Buttons of a hidden presentation do not count.
      if (Shown(node) && node->ActiveInHierarchy()) out.push_back(name);
    }
    return out;
  }
  size_t NativeShows() const { return sdk->CountOf(native_method::SHOW_RECTANGLE_NATIVE); }
  size_t NativeDismissals() const { return sdk->CountOf(native_method::DISMISS_RECTANGLE_NATIVE); }
};

TEST_F(WinViewTest, EachRewardTypeHasItsPresentation) {
  struct Case {
    const char* name;
    float amount;
    Type type;
    bool canDouble;
    std::vector<std::string> parts;
    Text* WinView::*label;
    std::string text;  // once the animations ran
    int coins;         // coin particles of the burst
    bool sound;
  };
  const Case cases[] = {
      {"coins up to 8000", 8000, Type::Coin, false, {"coinUI", "YouWin"}, &WinView::coinNumberText, "8,000", 50, true},
      {"coins above 8000",
       8000.5f,
       Type::Coin,
       false,
       {"coinUI", "BigWin"},
       &WinView::coinNumberText,
       "8,000",
       100,
       true},
      {"coins roll to the whole part",
       12345.9f,
       Type::Coin,
       true,
       {"coinUI", "BigWin"},
       &WinView::coinNumberText,
       "12,345",
       100,
       true},
      {"tokens without doubling",
       1234,
       Type::LuckSlot,
       false,
       {"propUI", "YouWin", "DoubleOkBtn"},
       &WinView::propNumberText,
       "x1,234",
       0,
       false},
      {"tokens with doubling",
       3,
       Type::LuckSlot,
       true,
       {"propUI", "YouWin", "DoubleBtn"},
       &WinView::propNumberText,
       "x3",
       0,
       false},
      {"cash", 0.5f, Type::Money, true, {"moneyUI", "BigWin"}, &WinView::moneyNumberText, "$0.5", 0, true},
      {"cash type 1 shows nothing", 5, Type::Cash, false, {}, nullptr, "", 0, false},
      {"no type shows nothing", 5, Type::None, false, {}, nullptr, "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int sounds = SoundCount(WinView::REWARD_SOUND);
    WinView& view = View();
    view.Show(c.amount, c.type, nullptr, nullptr, c.canDouble);
    EXPECT_TRUE(view.GetNode().ActiveSelf());
    EXPECT_TRUE(view.alive);
    EXPECT_FALSE(view.canRemove);
    EXPECT_EQ(ShownParts(), c.parts);
    Seconds(1.5);
    if (c.label) {
      EXPECT_EQ((view.*c.label)->text, c.text);
    }
    if (c.coins) {
      EXPECT_EQ(view.coinParticle->Limit(), c.coins);
    }
    EXPECT_EQ(SoundCount(WinView::REWARD_SOUND) - sounds, c.sound ? 1 : 0);
    EXPECT_EQ(view.moneyParticle->IsPlaying(), c.type == Type::Money);
    view.Hide();
  }
  EXPECT_EQ(EventCount("Coupon_Card"), 2);
}

TEST_F(WinViewTest, AwardTypeNumbersMapToPresentations) {
  View().Show(2, int32_t{2});
  EXPECT_EQ(View().currentType, Type::LuckSlot);
  View().Show(2, int32_t{8});
  EXPECT_EQ(View().currentType, Type::Money);
  View().Show(2, int32_t{5});
  EXPECT_EQ(View().currentType, Type::None);
  EXPECT_THAT(ShownParts(), ElementsAre());
}

TEST_F(WinViewTest, CloseAppearsAfterThreeSecondsAndThenTheBackgroundClosesLikeOk) {
  int oks = 0;
  View().Show(100, Type::Coin, [&] { ++oks; });
  Seconds(2.9);
  EXPECT_FALSE(Shown(View().CloseBtn));
  Tap(View().GetNode());  // the background, during the first 3 s
  EXPECT_TRUE(View().GetNode().ActiveSelf());
  EXPECT_EQ(oks, 0);
  Seconds(0.2);
  EXPECT_TRUE(Shown(View().CloseBtn));
  EXPECT_TRUE(View().canRemove);
  Tap(View().GetNode());
  EXPECT_FALSE(View().GetNode().ActiveSelf());
  EXPECT_FALSE(View().alive);
  EXPECT_EQ(oks, 1);
}

TEST_F(WinViewTest, ASecondShowingKeepsTheFirstDelay) {
  View().Show(100, Type::Coin);
  Seconds(2);
  View().Show(100, Type::Coin);
  Seconds(1.1);
  // 1.1 s after the second showing, but 3.1 s after the first.
  EXPECT_TRUE(View().canRemove);
  EXPECT_TRUE(Shown(View().CloseBtn));
}

TEST_F(WinViewTest, HideStopsThePendingDelay) {
  View().Show(100, Type::Coin);
  View().Hide();
  View().GetNode().SetActive(true);
  Seconds(3.5);
  EXPECT_FALSE(View().canRemove);
}

TEST_F(WinViewTest, EveryConfirmButtonRunsOkOnceAndStopsTheCashRain) {
  struct Case {
    Type type;
    bool canDouble;
    Node* WinView::*button;
  };
  const Case cases[] = {{Type::Coin, false, &WinView::OkBtn},
                        {Type::Money, false, &WinView::MoneyBtn},
                        {Type::LuckSlot, false, &WinView::DoubleOkBtn}};
  for (const Case& c : cases) {
    int oks = 0;
    View().Show(
        10, c.type, [&] { ++oks; }, nullptr, c.canDouble);
    Frames(2);
    Tap(*(View().*c.button));
    EXPECT_FALSE(View().GetNode().ActiveSelf());
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(View().moneyParticle->IsPlaying());
    // The view is only hidden: the next reward reuses it.
    EXPECT_EQ(WinView::Instance(), &View());
    EXPECT_TRUE(UICanvas::Instance().HasSubview(View()));
  }
}

TEST_F(WinViewTest, DoublingRunsTheCallerOnceAfterTheVideoRewards) {
  sdk->OnCall(native_method::SHOW_REWARDED_VIDEO_AD, [](ScriptedSdk& s, const NativeArgs& args) {
    s.Send("RewardVideoReward", std::get<std::string>(args.at(0)));
  });
  int doubles = 0;
  View().Show(
      5, Type::LuckSlot, nullptr, [&] { ++doubles; }, true);
  Tap(*View().DoubleBtn);
  Frames(2);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(std::get<std::string>(sdk->LastArgs(native_method::SHOW_REWARDED_VIDEO_AD).at(0)), AdConfig::video_double);
  EXPECT_TRUE(View().GetNode().ActiveSelf());

  // The caller's request failed: the button stays, and a second video doubles nothing.
  Tap(*View().DoubleBtn);
  Frames(2);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(EventCount("Double_Coupon_Click"), 2);

  View().UpdateDoubleNumber(2468);
  EXPECT_EQ(View().propNumberText->text, "x2,468");
  EXPECT_THAT(ShownParts(), ElementsAre("propUI", "YouWin", "DoubleOkBtn"));
}

TEST_F(WinViewTest, AFailedVideoKeepsTheDoublingForAnotherTry) {
  sdk->OnCall(native_method::SHOW_REWARDED_VIDEO_AD,
              [](ScriptedSdk& s, const NativeArgs&) { s.Send("RewardVideoFail"); });
  int doubles = 0;
  View().Show(
      5, Type::LuckSlot, nullptr, [&] { ++doubles; }, true);
  Tap(*View().DoubleBtn);
  Frames(2);
  EXPECT_EQ(doubles, 0);
  EXPECT_THAT(Toasts(), ElementsAre(WinView::AD_LOADING));
  EXPECT_TRUE(static_cast<bool>(View().doubleAction));
}

TEST_F(WinViewTest, NoVideoReadyIsReportedAndChangesNothing) {
  sdk->boolResults[native_method::HAS_REWARDED_VIDEO] = false;
  int doubles = 0;
  View().Show(
      5, Type::LuckSlot, nullptr, [&] { ++doubles; }, true);
  Tap(*View().DoubleBtn);
  EXPECT_EQ(doubles, 0);
  EXPECT_EQ(sdk->CountOf(native_method::SHOW_REWARDED_VIDEO_AD), 0u);
  EXPECT_THAT(Toasts(), ElementsAre(WinView::AD_NOT_READY));
  EXPECT_EQ(EventCount("Video_fail=Video_fail_doublecoupon"), 1);
  EXPECT_TRUE(Shown(View().DoubleBtn));
}

TEST_F(WinViewTest, OneNativeAdvertisementPerRewardReply) {
  DataScript& data = Get<DataScript>();
  View().Show(10, Type::Coin);
  EXPECT_EQ(NativeShows(), 0u);

  data.showNative = true;
  View().Show(10, Type::Cash);
  ASSERT_EQ(NativeShows(), 1u);
  EXPECT_FALSE(data.showNative);
  const NativeArgs args = sdk->LastArgs(native_method::SHOW_RECTANGLE_NATIVE);
  const AdConfig::NativePlacement at = Get<AdConfig>().StandardPlacement();
  EXPECT_EQ(std::get<std::string>(args.at(0)), AdConfig::native_settlement);
  EXPECT_EQ(std::get<int32_t>(args.at(1)), at.x);
  EXPECT_EQ(std::get<int32_t>(args.at(2)), at.y);
  EXPECT_EQ(std::get<int32_t>(args.at(3)), at.width);

  View().Show(10, Type::LuckSlot);
  EXPECT_EQ(NativeShows(), 1u);
}

TEST_F(WinViewTest, ANativeAdvertisementArrivingAfterTheCloseIsDismissed) {
  Get<DataScript>().showNative = true;
  View().Show(10, Type::Coin);
  sdk->Send("NativeShow", "native");
  Frames(1);
  EXPECT_EQ(NativeDismissals(), 0u);  // still open: it stays

  Get<DataScript>().showNative = true;
  View().Show(10, Type::Coin);
  View().Hide();
  const size_t afterHide = NativeDismissals();
  EXPECT_EQ(afterHide, 1u);
  sdk->Send("NativeShow", "native");
  Frames(1);
  EXPECT_EQ(NativeDismissals(), afterHide + 1);
  EXPECT_EQ(sdk->CountOf(native_method::PRELOAD_NATIVE_AD), 2u);
}

TEST_F(WinViewTest, InvitationRewardsNameTheFriendsAndNeverDouble) {
  EXPECT_EQ(WinView::InviteText(0), "Be invited");
  EXPECT_EQ(WinView::InviteText(3), "Invited 3 friends");

  int oks = 0;
  View().ShowInviteEarn(9000, Type::Coin, 3, [&] { ++oks; });
  EXPECT_THAT(ShownParts(), ElementsAre("coinUI", "InviteEarn"));
  EXPECT_EQ(View().inviteText->text, "Invited 3 friends");
  EXPECT_FALSE(static_cast<bool>(View().doubleAction));
  EXPECT_EQ(View().coinParticle->Limit(), 50);
  Tap(*View().OkBtn);
  EXPECT_EQ(oks, 1);

  // The token form leaves the buttons as the last token reward set them; a fresh view confirms.
  View().ShowInviteEarn(2, Type::LuckSlot, 0);
  EXPECT_EQ(View().inviteText->text, "Be invited");
  EXPECT_THAT(ShownParts(), ElementsAre("propUI", "DoubleOkBtn", "InviteEarn"));

  View().Show(2, Type::Coin);
  EXPECT_FALSE(Shown(View().InviteEarn));
}

}  // namespace
}  // namespace glorvin::test
