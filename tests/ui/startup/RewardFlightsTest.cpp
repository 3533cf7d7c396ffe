// A confirmed reward's way to the main screen: each kind flies with its own icon to its own
// counter, and the counter is told when that kind needs it (coins at once, cash when its bill
// lands, tokens as they land); without the flights, or without the main screen, it is told at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "economy/GameManager.h"
#include "economy/IGame.h"
#include "fx/PathMoveManager.h"
#include "ui/CounterEvents.h"
#include "ui/TemplateManager.h"
#include "ui/UICanvas.h"
#include "ui/main/MainUI.h"
#include "ui/main/RewardFlights.h"
#include "wire/AssetType.h"

namespace glorvin::test {
namespace {

using Icon = PathMoveCtrl::Kind;
using Told = std::vector<std::string>;

class RewardFlightsTest : public ScreensFixture {
 protected:
  RewardFlightsTest() {
    // No game opens under the main screen here.
    Get<GameManager>().openGame = [](std::string_view) -> IGame* { return nullptr; };
  }

  MainUI& OpenMain() {
    MainUI* main = UICanvas::Instance().GotoView<MainUI>();
    EXPECT_NE(main, nullptr);
    Frames(1);
    return *main;
  }
  PathMoveManager& OpenFlights() {
    EXPECT_NE(Get<TemplateManager>().Instantiate("UIViews/Lazy", &UICanvas::Instance().GetNode()), nullptr);
    PathMoveManager* flights = PathMoveManager::Instance();
    EXPECT_NE(flights, nullptr);
    return *flights;
  }

  static float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

  CounterEvents counters;
  Told& raised = counters.raised;
  const Vec3 from{540, 900, 0};
};

TEST_F(RewardFlightsTest, EachKindFliesToItsOwnCounterAndTellsItWhenItNeeds) {
  MainUI& main = OpenMain();
  PathMoveManager& flights = OpenFlights();
  Node* const counters[] = {main.Gold, main.SlotPos, main.MeiYuan};
  const struct {
    AssetType kind;
    Icon icon;
    size_t icons;
    Node* counter;
    Told atOnce;
    Told landed;  // all told by the time the flight is over
  } cases[] = {
      {AssetType::Coin, Icon::Coin, RewardFlights::COIN_PIECES, main.Gold, {"ADD_COIN"}, {"ADD_COIN"}},
      {AssetType::LuckSlot, Icon::Coupon, 1, main.SlotPos, {}, {"SLOT_NUM_CHANGE"}},
      // A bill lands the way a token does, which the token counter hears as well.
      {AssetType::Money, Icon::Money, 1, main.MeiYuan, {}, {"ADD_MONEY", "SLOT_NUM_CHANGE"}},
      {AssetType::Cash, Icon::Money, 1, main.MeiYuan, {}, {"ADD_MONEY", "SLOT_NUM_CHANGE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(AssetNumber(c.kind));
    ASSERT_NE(c.counter, nullptr);
    raised.clear();
    RewardFlights::Fly(c.kind, from);
    for (const Icon other : {Icon::Coin, Icon::Coupon, Icon::Money}) {
      const std::vector<PathMoveCtrl*>& flying = other == Icon::Coin     ? flights.moveUsed
                                                 : other == Icon::Coupon ? flights.couponUsed
                                                                         : flights.moneyUsed;
      EXPECT_EQ(flying.size(), other == c.icon ? c.icons : 0u);
    }
    EXPECT_EQ(raised, c.atOnce);

    // The last icon to leave is followed to where it comes closest to each counter.
    const std::vector<PathMoveCtrl*>& flying = c.icon == Icon::Coin     ? flights.moveUsed
                                               : c.icon == Icon::Coupon ? flights.couponUsed
                                                                        : flights.moneyUsed;
    ASSERT_FALSE(flying.empty());
    Node& icon = flying.back()->GetNode();
    float closest[3] = {1e9f, 1e9f, 1e9f};
    for (int frame = 0; frame < 90 && icon.ActiveSelf(); ++frame) {
      for (int i = 0; i < 3; ++i) {
        closest[i] = std::min(closest[i], Distance(icon.WorldPosition(), counters[i]->WorldPosition()));
      }
      Frames(1);
    }
    EXPECT_FALSE(icon.ActiveSelf()) << "landed";
    Seconds(1);
    const auto own = std::find(std::begin(counters), std::end(counters), c.counter) - std::begin(counters);
    for (int i = 0; i < 3; ++i) {
      if (i != own) EXPECT_LT(closest[own], closest[i]) << "lands on its own counter, not on " << counters[i]->Name();
    }
    EXPECT_EQ(raised, c.landed);
  }
}

TEST_F(RewardFlightsTest, WithoutTheFlightsOrTheMainScreenTheCounterIsToldAtOnce) {
  const struct {
    AssetType kind;
    Told atOnce;
  } cases[] = {
      {AssetType::Coin, {"ADD_COIN"}},
      {AssetType::LuckSlot, {"SLOT_NUM_CHANGE"}},
      {AssetType::Money, {"ADD_MONEY"}},
      {AssetType::Cash, {"ADD_MONEY"}},
      {AssetType::None, {}},
  };
  for (const bool withMain : {false, true}) {
    SCOPED_TRACE(withMain ? "main screen without flights" : "no main screen");
    if (withMain) OpenMain();
    for (const auto& c : cases) {
      SCOPED_TRACE(AssetNumber(c.kind));
      raised.clear();
      RewardFlights::Fly(c.kind, from);
      EXPECT_EQ(raised, c.atOnce);
      EXPECT_FALSE(RewardFlights::Start(c.kind, from, [] { ADD_FAILURE() << "nothing flew"; }));
    }
  }
}

}  // namespace
}  // namespace glorvin::test
