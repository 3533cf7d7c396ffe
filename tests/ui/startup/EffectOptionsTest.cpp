// The reward effects' lighter settings: particles that neither turn nor differ in size, and
// copies of images that keep them hidden while their originals are.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ScreensFixture.h"
#include "fx/CoinParticleSystem.h"
#include "fx/MoneyParticleSystem.h"
#include "fx/SceneCopy.h"
#include "scene/UIImage.h"
#include "ui/UICanvas.h"

namespace glorvin::test {
namespace {

class EffectOptionsTest : public ScreensFixture {
 protected:
  Node& Holder(const std::string& name) {
    Node& node = UICanvas::Instance().GetNode().CreateChild(name);
    node.SetSizeDelta({1080, 1920});
    return node;
  }
};

TEST_F(EffectOptionsTest, ParticlesTurnAndDifferInSizeOnlyWhenAskedTo) {
  struct Case {
    const char* name;
    bool coins;  // the burst, else the cash rain
    float spin;
    float sizeSpread;
  };
  const Case cases[] = {
      {"coins as made", true, 240, 0.2f},
      {"coins flat", true, 0, 0},
      {"cash as made", false, 90, 0.2f},
      {"cash flat", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node& node = Holder(c.name);
    ParticleEmitter* emitter = nullptr;
    if (c.coins) {
      auto& burst = node.AddComponent<CoinParticleSystem>();
      emitter = &burst;
      burst.spin = c.spin;
      burst.sizeSpread = c.sizeSpread;
      burst.Play(20);
    } else {
      auto& rain = node.AddComponent<MoneyParticleSystem>();
      emitter = &rain;
      rain.spin = c.spin;
      rain.sizeSpread = c.sizeSpread;
      rain.Play();
    }
    Seconds(0.5);
    ASSERT_GT(emitter->AliveCount(), 3u);
    std::set<float> sizes;
    bool turned = false;
    for (const auto& child : node.Children()) {
      if (!child->ActiveSelf()) continue;
      sizes.insert(child->SizeDelta().x);
      if (child->LocalRotation() != 0) turned = true;
      const float size = child->SizeDelta().x;
      EXPECT_GE(size, emitter->particleSize * (1 - c.sizeSpread) - 1e-3f);
      EXPECT_LE(size, emitter->particleSize * (1 + c.sizeSpread) + 1e-3f);
    }
    EXPECT_EQ(turned, c.spin != 0);
    EXPECT_EQ(sizes.size() > 1, c.sizeSpread != 0);
  }
}

TEST_F(EffectOptionsTest, ACopyOfAnImageIsEnabledAsItsOriginal) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    Node& source = Holder("Source");
    auto& image = source.AddComponent<UIImage>();
    image.SetEnabled(enabled);
    Node& copy = SceneCopy::CopyImages(source, Holder("Copies"));
    ASSERT_NE(copy.GetComponent<UIImage>(), nullptr);
    EXPECT_EQ(copy.GetComponent<UIImage>()->IsEnabled(), enabled);
  }
}

}  // namespace
}  // namespace glorvin::test
