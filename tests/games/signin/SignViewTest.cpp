// The sign-in calendar laid out from the game server's plan: which cells show claimed, today's
// highlight or nothing for a plan day and a claimed or unclaimed today, the claim button, the
// plan's totals with the visitor's currency sign, and as many cells as the plan has days; and the
// calendar drawn offscreen before and after today's claim (PNGs in <build>/render/ to look at).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/AppConfig.h"
#include "fx/FxComponents.h"
#include "games/signin/SignItem.h"
#include "games/signin/SignModule.h"
#include "games/signin/SignView.h"
#include "net/DataScript.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/templates/ComponentRegistry.h"
#include "scene/widgets/Button.h"
#include "ui/UICanvas.h"
#include "ui/UiFixture.h"
#include "ui/dialogs/RootView.h"

namespace glorvin::test {
namespace {

GameServerAward Day(const char* currency, float amount) {
  GameServerAward award;
  award.currency = currency;
  award.amount = amount;
  return award;
}

// A week of coins, cash and slot tokens.
std::vector<GameServerAward> Week() {
  return {Day("GOLD", 500),  Day("GOLD", 1000), Day("USD", 0.5f),    Day("LUCKY_SLOT", 3),
          Day("GOLD", 2000), Day("USD", 1.5f),  Day("LUCKY_SLOT", 5)};
}

class SignViewTest : public ::testing::Test, public UiFixture {
 protected:
  SignViewTest() {
    FxComponents::Register(runtime().Get<ComponentRegistry>());
    SignModule::RegisterComponents(runtime().Get<ComponentRegistry>());
  }

  SignView& Open(std::vector<GameServerAward> awards, int32_t currentDay, bool signToday) {
    GameServerSingin plan;
    plan.awards = std::move(awards);
    plan.currentDay = currentDay;
    plan.signToday = signToday;
    runtime().Get<DataScript>().gameServerSingin = plan;
    UICanvas::Instance().GotoView<RootView>();
    SignView* view = UICanvas::Instance().GotoView<SignView>();
    EXPECT_NE(view, nullptr) << (rt.errors.empty() ? "" : rt.errors.back());
    Frames(3);
    return *view;
  }

  static bool Shown(const Node* node) { return node && node->ActiveInHierarchy(); }
  // One letter a shown cell: C claimed (tick and cover), T today's highlight, - neither, ? a
  // mixture no cell should show.
  static std::string Cells(const SignView& view) {
    std::string cells;
    for (const SignItem* item : view.signItems) {
      if (!Shown(&item->GetNode())) continue;
      const bool done = Shown(item->doneObj);
      const bool cover = Shown(item->coverObj);
      const bool today = Shown(item->selectedObj);
      if (done && cover && !today) {
        cells += 'C';
      } else if (today && !done && !cover) {
        cells += 'T';
      } else if (!done && !cover && !today) {
        cells += '-';
      } else {
        cells += '?';
      }
    }
    return cells;
  }
  static bool ClaimEnabled(const SignView& view) {
    if (!view.claimBtn) return false;
    const UIImage* image = view.claimBtn->GetNode().GetComponent<UIImage>();
    return view.claimBtn->IsEnabled() && image && image->raycastTarget;
  }
  static std::string TextOf(const Text* text) { return text ? text->text : "<none>"; }
  // The totals' icons and amounts stand side by side inside their bar, none over another.
  static void ExpectTotalsApart(const SignView& view) {
    ASSERT_NE(view.totalText, nullptr);
    const Node* row = view.totalText->GetNode().Parent();
    const Node* bar = row ? row->Parent() : nullptr;
    ASSERT_NE(bar, nullptr);
    Vec2 box[4];
    bar->GetWorldCorners(box);
    float right = box[0].x;
    for (const auto& child : row->Children()) {
      if (!child->ActiveInHierarchy()) continue;
      Vec2 corners[4];
      child->GetWorldCorners(corners);
      EXPECT_GE(corners[0].x, right - 0.5f) << child->Name() << " overlaps what stands before it";
      right = corners[2].x;
    }
    EXPECT_LE(right, box[2].x + 0.5f) << "the totals run out of their bar";
  }
};

struct DayCase {
  int32_t currentDay;
  bool signToday;
  const char* cells;
  bool claimable;
};

class CalendarDays : public SignViewTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(CalendarDays, CellsShowClaimedTodayAndLaterDays) {
  const DayCase& c = GetParam();
  SignView& view = Open(Week(), c.currentDay, c.signToday);
  EXPECT_EQ(Cells(view), c.cells);
  EXPECT_EQ(ClaimEnabled(view), c.claimable);
  ASSERT_TRUE(view.reward);
  EXPECT_EQ(view.reward->amount, Week()[static_cast<size_t>(c.currentDay - 1)].amount);
}

INSTANTIATE_TEST_SUITE_P(SignView, CalendarDays,
                         ::testing::Values(DayCase{1, false, "T------", true}, DayCase{1, true, "C------", false},
                                           DayCase{3, false, "CCT----", true}, DayCase{3, true, "CCC----", false},
                                           DayCase{7, false, "CCCCCCT", true}, DayCase{7, true, "CCCCCCC", false}),
                         [](const ::testing::TestParamInfo<DayCase>& info) {
                           return "Day" + std::to_string(info.param.currentDay) +
                                  (info.param.signToday ? "Claimed" : "Open");
                         });

TEST_F(SignViewTest, CellsNameTheirDayAmountAndAssetAndTheTotalsAddThePlan) {
  SignView& view = Open(Week(), 2, false);
  ASSERT_EQ(view.signItems.size(), 7u);
  struct Cell {
    const char* day;
    const char* amount;
    const char* icon;
  };
  const Cell cells[] = {{"Day1", "+500", "coin"}, {"Day2", "+1000", "coin"}, {"Day3", "+0.5", "cash"},
                        {"Day4", "+3", "token"},  {"Day5", "+2000", "coin"}, {"Day6", "+1.5", "cash"},
                        {"Day7", "+5", "token"}};
  for (size_t i = 0; i < 7; ++i) {
    const SignItem& item = *view.signItems[i];
    SCOPED_TRACE(cells[i].day);
    EXPECT_EQ(TextOf(item.dayText), cells[i].day);
    EXPECT_EQ(TextOf(item.amountText), cells[i].amount);
    const std::string icon = cells[i].icon;
    EXPECT_EQ(Shown(item.coinObj), icon == "coin");
    EXPECT_EQ(Shown(item.moneyObj), icon == "cash");
    EXPECT_EQ(Shown(item.tokenObj), icon == "token");
  }
  EXPECT_EQ(TextOf(view.totalText), "3500");
  EXPECT_EQ(TextOf(view.moneyText), "$2");
  EXPECT_TRUE(Shown(view.tokenText ? &view.tokenText->GetNode() : nullptr));
  EXPECT_TRUE(Shown(view.tokenIcon));
  EXPECT_EQ(TextOf(view.tokenText), "x8");
  ExpectTotalsApart(view);
}

TEST_F(SignViewTest, CashGoesByTheVisitorsCurrencyAndAPlanWithoutTokensHidesTheirTotal) {
  runtime().Get<AppConfig>().CURRENCY = "EUR";
  SignView& view = Open({Day("GOLD", 100), Day("EUR", 0.25f), Day("EUR", 0.75f)}, 1, false);
  ASSERT_GE(view.signItems.size(), 2u);
  EXPECT_TRUE(Shown(view.signItems[1]->moneyObj)) << "the visitor's own currency is cash";
  EXPECT_FALSE(Shown(view.signItems[1]->coinObj));
  EXPECT_EQ(TextOf(view.totalText), "100");
  EXPECT_EQ(TextOf(view.moneyText), "€1");
  EXPECT_FALSE(Shown(view.tokenText ? &view.tokenText->GetNode() : nullptr));
  EXPECT_FALSE(Shown(view.tokenIcon));
  ExpectTotalsApart(view);

  // Long amounts of all three still stand apart.
  view.RemoveFromSuperview();
  Frames(2);
  SignView& wide = Open({Day("GOLD", 1234567), Day("EUR", 0.75f), Day("LUCKY_SLOT", 12)}, 1, false);
  EXPECT_EQ(TextOf(wide.moneyText), "€0.75");
  ExpectTotalsApart(wide);
}

TEST_F(SignViewTest, ThereAreAsManyCellsAsThePlanHasDaysWithinThePanel) {
  struct PlanCase {
    size_t days;
    int32_t currentDay;
  };
  for (const PlanCase c : {PlanCase{3, 3}, PlanCase{7, 5}, PlanCase{10, 9}}) {
    SCOPED_TRACE(std::to_string(c.days) + " days");
    std::vector<GameServerAward> awards(c.days, Day("GOLD", 100));
    SignView& view = Open(awards, c.currentDay, false);
    std::string expected(c.days, '-');
    for (int32_t i = 0; i + 1 < c.currentDay; ++i) expected[static_cast<size_t>(i)] = 'C';
    expected[static_cast<size_t>(c.currentDay - 1)] = 'T';
    EXPECT_EQ(Cells(view), expected);
    EXPECT_EQ(TextOf(view.totalText), std::to_string(100 * c.days));
    ASSERT_GE(view.signItems.size(), c.days);
    EXPECT_EQ(TextOf(view.signItems[c.days - 1]->dayText), "Day" + std::to_string(c.days));
    EXPECT_EQ(view.signItems[c.days - 1]->GetNode().Name(), "Day" + std::to_string(c.days));

    // Every cell shown lies within the cells' area, and no two overlap.
    Node* area = view.signItems.front()->GetNode().Parent();
    ASSERT_NE(area, nullptr);
    Vec2 box[4];
    area->GetWorldCorners(box);
    std::vector<std::pair<Vec2, Vec2>> rects;
    for (const SignItem* item : view.signItems) {
      if (!Shown(&item->GetNode())) continue;
      Vec2 corners[4];
      item->GetNode().GetWorldCorners(corners);
      EXPECT_GE(corners[0].x, box[0].x - 0.5f);
      EXPECT_GE(corners[0].y, box[0].y - 0.5f);
      EXPECT_LE(corners[2].x, box[2].x + 0.5f);
      EXPECT_LE(corners[2].y, box[2].y + 0.5f);
      for (const auto& [low, high] : rects) {
        const bool apart = corners[2].x <= low.x + 0.5f || corners[0].x >= high.x - 0.5f ||
                           corners[2].y <= low.y + 0.5f || corners[0].y >= high.y - 0.5f;
        EXPECT_TRUE(apart);
      }
      rects.emplace_back(corners[0], corners[2]);
    }
    view.RemoveFromSuperview();
    Frames(2);
  }
}

TEST_F(SignViewTest, ADayPastThePlanClaimsNothing) {
  SignView& view = Open(Week(), 9, false);
  EXPECT_FALSE(view.reward);
  EXPECT_FALSE(ClaimEnabled(view));
  EXPECT_EQ(Cells(view), "CCCCCCC");
}

TEST_F(SignViewTest, TheClaimedDrawingTicksTodayAndGreysTheButton) {
  OffscreenTarget target(runtime(), 1080, 1920);
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  const std::filesystem::path dir = std::filesystem::path(GLORVIN_BINARY_DIR) / "render";
  std::filesystem::create_directories(dir);
  auto draw = [&](const char* name) {
    Frames(30);
    EXPECT_TRUE(target.SaveScreenshot((dir / name).string()));
    auto read = target.ReadPixels();
    EXPECT_TRUE(read) << read.ErrorText();
    return read ? std::move(*read) : Image();
  };
  // The pixel a share `fx` across the node's rect, halfway up.
  auto at = [](const Image& image, const Node& node, float fx = 0.5f) {
    Vec2 corners[4];
    node.GetWorldCorners(corners);
    const Vec2 c{corners[0].x + (corners[2].x - corners[0].x) * fx, (corners[0].y + corners[2].y) / 2};
    const uint8_t* p = image.Pixel(static_cast<int>(c.x), static_cast<int>(1920 - c.y));
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  auto distance = [](std::array<int, 3> a, std::array<int, 3> b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  };

  SignView& view = Open(Week(), 3, false);
  const Image before = draw("SignView.Day3.png");
  runtime().Get<DataScript>().gameServerSingin->signToday = true;
  view.UpdateUI();
  const Image after = draw("SignView.Day3Claimed.png");

  ASSERT_NE(view.signItems[2]->doneObj, nullptr);
  ASSERT_NE(view.claimBtn, nullptr);
  EXPECT_GT(distance(at(before, *view.signItems[2]->doneObj), at(after, *view.signItems[2]->doneObj)), 60)
      << "today's tick";
  EXPECT_LE(distance(at(before, *view.signItems[0]->doneObj), at(after, *view.signItems[0]->doneObj)), 12)
      << "an earlier day stays as it was";
  // Beside the label.
  const auto button = at(after, view.claimBtn->GetNode(), 0.12f);
  EXPECT_GT(distance(at(before, view.claimBtn->GetNode(), 0.12f), button), 60);
  EXPECT_LE(std::abs(button[0] - button[1]) + std::abs(button[1] - button[2]), 12) << "a grey button";
  EXPECT_TRUE(rt.errors.empty()) << (rt.errors.empty() ? "" : rt.errors.front());
}

}  // namespace
}  // namespace glorvin::test
