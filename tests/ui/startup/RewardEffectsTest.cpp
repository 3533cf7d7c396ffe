// The reward effects: coin, token and cash flights with their pools and shared completion, the
// two particle bursts, and the small scene animations.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "fx/BounceTween.h"
#include "fx/CoinParticleSystem.h"
#include "fx/MoneyParticleSystem.h"
#include "fx/PathMoveManager.h"
#include "fx/RotateTween.h"
#include "fx/SnakeTweenObj.h"
#include "fx/ZoomTween.h"
#include "scene/UIImage.h"
#include "ui/TemplateManager.h"
#include "ui/UICanvas.h"

namespace glorvin::test {
namespace {

using Kind = PathMoveCtrl::Kind;

class FlightTest : public ScreensFixture {
 protected:
  FlightTest() {
    Node* lazy = Get<TemplateManager>().Instantiate("UIViews/Lazy", &UICanvas::Instance().GetNode());
    EXPECT_NE(lazy, nullptr);
    manager = PathMoveManager::Instance();
    EXPECT_NE(manager, nullptr);
    tokenListener = EventCenter::StartListening(EventConst::SLOT_NUM_CHANGE, this,
                                                std::function<void()>([this] { ++tokenEvents; }));
  }

  PathMoveManager* manager = nullptr;
  int tokenEvents = 0;
  Connection tokenListener;
  const Vec3 from{540, 700, 0};
  const Vec3 to{160, 1800, 0};
};

TEST_F(FlightTest, TenCoinsPlayTenSoundsAndCompleteOnceAfterTheLast) {
  int done = 0;
  manager->Play(10, from, to, [&] { ++done; });
  EXPECT_EQ(manager->moveUsed.size(), 10u);
  // The last coin starts 0.9 s late, grows for 0.1 s and flies for 1 s.
  Seconds(1.95);
  EXPECT_EQ(done, 0);
  EXPECT_GT(SoundCount(PathMoveManager::ADD_COIN_SOUND), 0);
  EXPECT_TRUE(manager->glowParticleSystem->ActiveSelf());
  Seconds(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(SoundCount(PathMoveManager::ADD_COIN_SOUND), 10);
  EXPECT_FALSE(manager->glowParticleSystem->ActiveSelf());
  EXPECT_TRUE(manager->moveUsed.empty());
  EXPECT_EQ(manager->moveCtrls.size(), 10u);
  for (PathMoveCtrl* coin : manager->moveCtrls) EXPECT_FALSE(coin->GetNode().ActiveSelf());
  Seconds(1);
  EXPECT_EQ(done, 1);
}

TEST_F(FlightTest, ASecondPlayJoinsTheFlightAndItsCompletionWins) {
  int first = 0, second = 0;
  manager->Play(3, from, to, [&] { ++first; });
  Seconds(0.5);
  manager->Play(2, from, to, [&] { ++second; });
  EXPECT_EQ(manager->moveUsed.size(), 5u);
  Seconds(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(SoundCount(PathMoveManager::ADD_COIN_SOUND), 5);
}

TEST_F(FlightTest, PoolsGrowOnlyToTheMostIconsInFlightAtOnce) {
  manager->Play(4, from, to, nullptr);
  Seconds(2.5);
  manager->Play(2, from, to, nullptr);
  manager->Play(1, from, to, nullptr);
  Seconds(2.5);
  EXPECT_EQ(manager->MadeCount(Kind::Coin), 4u);
  manager->Play(3, from, to, nullptr);
  Seconds(0.2);
  manager->Play(3, from, to, nullptr);
  EXPECT_EQ(manager->MadeCount(Kind::Coin), 6u);
  manager->PlayCoupon(1, to, nullptr);
  Seconds(2);
  manager->PlayCoupon(1, to, nullptr);
  EXPECT_EQ(manager->MadeCount(Kind::Coupon), 1u);
  EXPECT_EQ(manager->MadeCount(Kind::Money), 0u);
}

TEST_F(FlightTest, CoinsFlyThroughAJitteredMidpoint) {
  manager->Play(1, from, to, nullptr);
  Node& coin = manager->moveUsed.front()->GetNode();
  EXPECT_FLOAT_EQ(coin.LocalScale().x, 0);
  Seconds(0.1 + 0.5 + 1.0 / 60);
  // Half-way along the path: at the midpoint, give or take the jitter of -10 .. 9 in x.
  const Vec3 at = coin.WorldPosition();
  EXPECT_NEAR(at.y, (from.y + to.y) / 2, 25);
  EXPECT_GE(at.x, (from.x + to.x) / 2 - 14);
  EXPECT_LE(at.x, (from.x + to.x) / 2 + 13);
  EXPECT_FLOAT_EQ(coin.LocalScale().x, 1);
}

TEST(PathMoveCtrlPath, PointsAlongThePathAtConstantSpeed) {
  struct Case {
    Vec3 a, b, c;
    float t;
    Vec3 expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, 0, {0, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, 1, {10, 10, 0}},
      {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, 0.5f, {10, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, {10, 30, 0}, 0.5f, {10, 10, 0}},  // by length, not by segment
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.5f, {0, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, 2, {10, 10, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 p = PathMoveCtrl::AlongPath(c.a, c.b, c.c, c.t);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.t;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.t;
  }
}

TEST_F(FlightTest, TokensAndBillsSwellThenShrinkIntoTheirCounter) {
  for (const Kind kind : {Kind::Coupon, Kind::Money}) {
    SCOPED_TRACE(kind == Kind::Coupon ? "token" : "bill");
    tokenEvents = 0;
    int done = 0;
    Node* start = kind == Kind::Coupon ? manager->moveCouponOri : manager->moveMoneyOri;
    const Vec3 startAt = start->WorldPosition();
    if (kind == Kind::Coupon) {
      manager->PlayCoupon(1, to, [&] { ++done; });
    } else {
      manager->PlayMoney(1, to, [&] { ++done; });
    }
    PathMoveCtrl* icon = kind == Kind::Coupon ? manager->couponUsed.front() : manager->moneyUsed.front();
    Node& node = icon->GetNode();
    UIImage* image = node.GetComponent<UIImage>();
    Seconds(0.75);
    EXPECT_NEAR(node.LocalScale().x, PathMoveCtrl::TOKEN_GROW_SCALE, 0.02);
    EXPECT_NEAR(node.WorldPosition().y, startAt.y + PathMoveCtrl::TOKEN_RISE_BY, 0.5);
    Seconds(0.5);
    EXPECT_LT(node.LocalScale().x, 0.4f);
    EXPECT_LT(image->color.a, 0.6f);
    EXPECT_EQ(done, 0);
    Seconds(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tokenEvents, 1);
    // Back to how it started, in its pool.
    EXPECT_FALSE(node.ActiveSelf());
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_NEAR(node.WorldPosition().x, startAt.x, 0.01);
    EXPECT_NEAR(node.WorldPosition().y, startAt.y, 0.01);
  }
}

TEST_F(FlightTest, TheKindThatLandsFirstRunsTheLastCallback) {
  int coins = 0, tokens = 0;
  manager->Play(10, from, to, [&] { ++coins; });
  manager->PlayCoupon(1, to, [&] { ++tokens; });
  Seconds(1.4);  // the token has landed, the coins have not
  EXPECT_EQ(tokens, 1);
  Seconds(1);
  EXPECT_EQ(coins, 0);
  EXPECT_EQ(tokens, 1);
}

class SceneAnimationTest : public ScreensFixture {
 protected:
  Node& Icon() {
    Node& node = UICanvas::Instance().GetNode().CreateChild("Icon");
    node.AddComponent<UIImage>();
    return node;
  }
};

TEST_F(SceneAnimationTest, BounceSwellsAndJumpsThereAndBack) {
  Node& icon = Icon();
  icon.SetAnchoredPosition({0, 100});
  auto& bounce = icon.AddComponent<BounceTween>();
  bounce.autoPlay = true;
  bounce.loop = 2;  // up, then down again
  Frames(1);
  Seconds(0.5 + 1.0 / 60);
  EXPECT_NEAR(icon.LocalScale().x, 1.2f, 0.01);
  EXPECT_NEAR(icon.LocalScale().z, 1.0f, 1e-6);
  EXPECT_NEAR(icon.AnchoredPosition().y, 130, 0.5);
  Seconds(0.6);
  EXPECT_FALSE(bounce.IsPlaying());
  EXPECT_FLOAT_EQ(icon.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(icon.AnchoredPosition().y, 100);
}

TEST_F(SceneAnimationTest, AnEndlessBounceStopsWhereItStarted) {
  Node& icon = Icon();
  icon.SetAnchoredPosition({0, 100});
  auto& bounce = icon.AddComponent<BounceTween>();
  bounce.interval = 0.3f;
  bounce.Play();
  Seconds(0.25);
  EXPECT_FLOAT_EQ(icon.AnchoredPosition().y, 100);  // still in the start delay
  Seconds(2.3);
  EXPECT_TRUE(bounce.IsPlaying());
  EXPECT_GT(icon.AnchoredPosition().y, 100.5f);
  bounce.Stop();
  EXPECT_FALSE(bounce.IsPlaying());
  EXPECT_FLOAT_EQ(icon.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(icon.AnchoredPosition().y, 100);
  Seconds(1);
  EXPECT_FLOAT_EQ(icon.AnchoredPosition().y, 100);
}

TEST_F(SceneAnimationTest, ZoomPulsesForever) {
  Node& icon = Icon();
  auto& zoom = icon.AddComponent<ZoomTween>();
  Frames(1);
  for (const float expected : {1.3f, 1.0f, 1.3f, 1.0f}) {
    Seconds(ZoomTween::PAUSE + zoom.time);
    EXPECT_NEAR(icon.LocalScale().x, expected, 0.03);
    EXPECT_NEAR(icon.LocalScale().y, expected, 0.03);
  }
  EXPECT_TRUE(zoom.IsPulsing());
}

TEST_F(SceneAnimationTest, SpinAndWiggleTurnByFrames) {
  Node& spinner = Icon();
  auto& rotate = spinner.AddComponent<RotateTween>();
  Node& box = Icon();
  auto& snake = box.AddComponent<SnakeTweenObj>();
  Frames(1);  // the spin starts by itself
  snake.StartSnake();
  float low = 0, high = 0;
  std::vector<float> turns;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    low = std::min(low, box.LocalRotation());
    high = std::max(high, box.LocalRotation());
  }
  EXPECT_NEAR(spinner.LocalRotation(), -0.8f * 151, 0.05);
  // |z| of the quaternion passes 0.3 at about 34.9 degrees.
  EXPECT_LT(low, -34.9f);
  EXPECT_GT(low, -34.9f - 2 * snake.Snakefloat);
  EXPECT_GT(high, 34.9f);
  EXPECT_LT(high, 34.9f + 2 * snake.Snakefloat);
  rotate.StopRotate();
  snake.StopSnake();
  Frames(3);
  EXPECT_FLOAT_EQ(spinner.LocalRotation(), 0);
  EXPECT_FLOAT_EQ(box.LocalRotation(), 0);
  EXPECT_NEAR(SnakeTweenObj::QuaternionZ(34.9f), 0.3f, 0.001);
}

// Idle loops show 15 poses a second whatever the frame rate (the spin, made for 30 frames a
// second, 30), and a resting game runs at 15 frames a second: the poses its frames show must be
// the ones 30 frames a second show at the same times, across loop turns and pauses.
TEST_F(SceneAnimationTest, IdleLoopsShowTheFullRatePosesAtAHalfRate) {
  struct Case {
    const char* name;
    std::function<void(Node&)> start;
    int posesPerSecond;
  };
  const Case cases[] = {
      {"bounce", [](Node& n) { n.AddComponent<BounceTween>().Play(); }, 15},
      {"bounce after a delay",
       [](Node& n) {
         auto& bounce = n.AddComponent<BounceTween>();
         bounce.interval = 0.25f;
         bounce.Play();
       },
       15},
      {"zoom pulse", [](Node& n) { n.AddComponent<ZoomTween>(); }, 15},
      {"spin", [](Node& n) { n.AddComponent<RotateTween>(); }, 30},
      {"wiggle", [](Node& n) { n.AddComponent<SnakeTweenObj>().StartSnake(); }, 15},
  };
  struct Pose {
    float y, scale, rotation;
    bool operator==(const Pose&) const = default;
  };
  int changes = 0;
  // Poses every 1/15 s over 2 s, from frames of `frameSeconds`.
  const auto run = [&](const Case& c, double frameSeconds) {
    Node& icon = Icon();
    icon.SetAnchoredPosition({0, 100});
    c.start(icon);
    std::vector<Pose> poses;
    changes = 0;
    Pose last{100, 1, 0};
    for (double t = 0, shown = 0; poses.size() < 30;) {
      rt.Step(frameSeconds);
      t += frameSeconds;
      const Pose now{icon.AnchoredPosition().y, icon.LocalScale().x, icon.LocalRotation()};
      changes += !(now == last);
      last = now;
      if (t + 1e-9 >= shown + 1.0 / 15) {
        shown += 1.0 / 15;
        poses.push_back({icon.AnchoredPosition().y, icon.LocalScale().x, icon.LocalRotation()});
      }
    }
    icon.SetActive(false);
    return poses;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Pose> full = run(c, 1.0 / 30);
    // Two seconds of frames; the bounce's start delay has some without a change.
    EXPECT_LE(changes, 2 * c.posesPerSecond);
    EXPECT_GT(changes, 2 * c.posesPerSecond - 5);
    const std::vector<Pose> half = run(c, 1.0 / 15);
    ASSERT_EQ(full.size(), half.size());
    bool moved = false;
    for (size_t i = 0; i < full.size(); ++i) {
      SCOPED_TRACE("at " + std::to_string((i + 1) * 2) + "/30 s");
      EXPECT_NEAR(half[i].y, full[i].y, 0.01);
      EXPECT_NEAR(half[i].scale, full[i].scale, 1e-4);
      EXPECT_NEAR(half[i].rotation, full[i].rotation, 1e-3);
      moved |= full[i].y != 100 || full[i].scale != 1 || full[i].rotation != 0;
    }
    EXPECT_TRUE(moved);
  }
}

TEST_F(SceneAnimationTest, BurstsAreLimitedAndTheCashRainStops) {
  Node& coins = Icon();
  auto& burst = coins.AddComponent<CoinParticleSystem>();
  Node& cash = Icon();
  cash.SetSizeDelta({1080, 1920});
  auto& rain = cash.AddComponent<MoneyParticleSystem>();
  for (const int number : {50, 100}) {
    burst.Play(number);
    Seconds(burst.burstTime + 0.1);
    EXPECT_EQ(burst.Emitted(), number);
    EXPECT_EQ(burst.AliveCount(), static_cast<size_t>(number));
    Seconds(2.5);
    EXPECT_EQ(burst.AliveCount(), 0u);
  }
  EXPECT_EQ(burst.PoolSize(), 100u);

  rain.Play();
  Seconds(1);
  EXPECT_GT(rain.AliveCount(), 5u);
  rain.Stop();
  const size_t pool = rain.PoolSize();
  Seconds(10);
  EXPECT_EQ(rain.AliveCount(), 0u);
  EXPECT_EQ(rain.PoolSize(), pool);
}

}  // namespace
}  // namespace glorvin::test
