// The wheel's spin when the strategy cannot give it a prize to stop on: a prize drawn past the
// wheel's 24 segments, or no prize at all (every weight zero, an empty list). Nothing is reported
// and nothing turns; the player is told and the button is laid out for another tap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WheelFixture.h"
#include "scene/Node.h"
#include "scene/Text.h"
#include "sdk/ToastPresenter.h"

namespace glorvin::test {
namespace {

class RecordedToasts final : public ToastPresenter {
 public:
  void Show(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

struct Unspinnable {
  const char* name;
  std::vector<TurntableItemStrategy> prizes;
  const char* logged;
};

// 25 prizes, only the last (past the 24 segments) with a weight.
std::vector<TurntableItemStrategy> PastTheWheel() {
  std::vector<TurntableItemStrategy> prizes;
  for (int i = 1; i <= 25; ++i) prizes.push_back(WheelPrize(std::to_string(i), 100.0f * i, "GOLD", i == 25));
  return prizes;
}

std::vector<TurntableItemStrategy> NoWeight() {
  std::vector<TurntableItemStrategy> prizes;
  for (int i = 1; i <= 8; ++i) prizes.push_back(WheelPrize(std::to_string(i), 100.0f * i, "GOLD", 0));
  return prizes;
}

class WheelWithoutASegment : public WheelFixture, public ::testing::WithParamInterface<Unspinnable> {
 protected:
  WheelWithoutASegment() {
    http = static_cast<FakeHttpClient*>(runtime().Find<HttpClient>());
    toasts = &static_cast<RecordedToasts&>(runtime().Install<ToastPresenter>(std::make_unique<RecordedToasts>()));
  }
  FakeHttpClient* http = nullptr;
  RecordedToasts* toasts = nullptr;
};

TEST_P(WheelWithoutASegment, NoSpinIsReportedOrTurnedAndTheButtonIsLaidOutAgain) {
  const Unspinnable& c = GetParam();
  UseStrategy(c.prizes);
  TurntableGame& game = OpenWheel();
  const float angle = game.ItemParent->LocalRotation();
  const size_t requests = http->Requests().size();
  rt.errors.clear();

  game.OnSpinClicked();
  Frames(3);
  EXPECT_EQ(http->Requests().size(), requests) << "nothing reported";
  EXPECT_FALSE(game.SpinTween().IsActive());
  EXPECT_FLOAT_EQ(game.ItemParent->LocalRotation(), angle);
  EXPECT_FALSE(game.isRunning) << "the next tap is taken";
  EXPECT_EQ(rt.errors.size(), 1u);
  EXPECT_TRUE(LogHas(rt.errors, c.logged));
  EXPECT_EQ(toasts->shown, std::vector<std::string>{TurntableGame::NO_PRIZE});
  EXPECT_TRUE(game.spinBtn->ActiveSelf());
  EXPECT_FALSE(game.btnText->text.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Strategies, WheelWithoutASegment,
    ::testing::Values(Unspinnable{"PastTheLastSegment", PastTheWheel(), "has no segment on the wheel"},
                      Unspinnable{"EveryWeightZero", NoWeight(), "no prize can be drawn"},
                      Unspinnable{"NoPrizes", {}, "no prize can be drawn"}),
    [](const ::testing::TestParamInfo<Unspinnable>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glorvin::test
