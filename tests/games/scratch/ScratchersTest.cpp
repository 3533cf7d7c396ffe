// The scratch surface: where a stamp lands, which touches stamp, the strokes filled in between
// touch samples, the throttled and rounded measurement of the revealed share, the fade that
// completes a card, resets and releases, the pixel adaptation of the three scale modes, and a
// surface without its programs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ScratchFixture.h"
#include "games/scratch/ScratchGuide.h"
#include "games/scratch/ScratchShaders.h"
#include "games/scratch/ScratchersTools.h"
#include "net/DataScript.h"
#include "platform/Screen.h"
#include "scene/CanvasScaler.h"

namespace glorvin::test {
namespace {

// The mask pixel under a point of the screen, for a surface of rect (left, bottom, w, h) and
// mask divisor d.
struct MaskPoint {
  // Counted from the mask's upper left corner with y downwards, whereas screen points have y
  // upwards.
  int x, y;
};
// Takes the distance from the left and top edges and divides it by the mask's divisor; floor gives
// the pixel that contains the point. For the game cover, with left 40, top 1130 and divisor 2, the
// point (540, 852) gives (250, 139).
MaskPoint Under(const Scratchers& s, Vec2 p, float left, float top) {
  const float d = static_cast<float>(s.MaskDivisor());
  return {static_cast<int>(std::floor((p.x - left) / d)), static_cast<int>(std::floor((top - p.y) / d))};
}

class ScratchersTest : public ScratchFixture {};

TEST_F(ScratchersTest, AStampLandsUnderThePointer) {
  struct Case {
    const char* name;
    Vec2 centre;
    Vec2 size;
    Vec2 pivot;
    BrushResolutionRatio ratio;
    Vec2 pointer;
  };
  // The card's cover as the game lays it out, other pivots and mask resolutions, and points up to
  // the corners.
  const Case cases[] = {
      {"game cover, middle", {540, 852}, {1000, 556}, {0.5f, 0.5f}, BrushResolutionRatio::_8x, {540, 852}},
      {"game cover, top right", {540, 852}, {1000, 556}, {0.5f, 0.5f}, BrushResolutionRatio::_8x, {1030, 1120}},
      {"game cover, bottom left", {540, 852}, {1000, 556}, {0.5f, 0.5f}, BrushResolutionRatio::_8x, {90, 590}},
      {"pivot at the corner", {250, 1000}, {400, 300}, {0, 0}, BrushResolutionRatio::_4x, {350, 1100}},
      {"pivot at the top", {250, 1000}, {400, 300}, {1, 1}, BrushResolutionRatio::_2x, {101, 870}},
      {"coarsest mask", {250, 1000}, {400, 300}, {0.5f, 0.5f}, BrushResolutionRatio::_1x, {430, 1140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratchers& s = Surface(c.centre, c.size, c.ratio, c.pivot);
    s.canDrag = true;
    const float left = c.centre.x - c.size.x / 2, top = c.centre.y + c.size.y / 2;
    s.Paint(c.pointer.x, c.pointer.y);
    const MaskPoint m = Under(s, c.pointer, left, top);
    EXPECT_EQ(s.renderTexture->Pixel(m.x, m.y), 255) << m.x << "," << m.y;
    // And nowhere far from it: the whole stamp lies within one brush radius.
    const float radius = s.paintBrushSize / 2 / static_cast<float>(s.MaskDivisor());
    for (int y = 0; y < s.renderTexture->Height(); ++y) {
      for (int x = 0; x < s.renderTexture->Width(); ++x) {
        if (s.renderTexture->Pixel(x, y) == 0) continue;
        ASSERT_LE(std::hypot(x + 0.5f - (m.x + 0.5f), y + 0.5f - (m.y + 0.5f)), radius + 1.5f) << x << "," << y;
      }
    }
    // Removes the surface before the next case puts another one on the same canvas.
    s.GetNode().Destroy();
  }
}

TEST_F(ScratchersTest, TheStampFollowsTheRootCanvasScale) {
  // A canvas drawn at twice its units: the surface covers twice the screen pixels, and the stamp
  // still lands under the pointer.
  CanvasScaler* scaler = scene().RootCanvas().GetComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  scene().UpdateLayout();
  Scratchers& s = Surface({540, 960}, {200, 150});
  // In this scale mode the factor is the canvas's own scaleFactor, so 200 x 150 units become 400 x
  // 300 pixels.
  EXPECT_FLOAT_EQ(s.PixelAdaptation(0, 0), 2);
  const Vec2 p{700, 1050};  // 160 pixels right of the centre and 90 up, inside the 400 x 300 pixels
  s.Paint(p.x, p.y);
  EXPECT_FLOAT_EQ(s.paintCanvasWidth, 400);
  // The surface reaches from x 340 and down from y 1110. The point is 360 / 400 = 0.9 across and
  // 60 / 300 = 0.2 down, and these fractions are applied to whatever size the mask has.
  const int mx = static_cast<int>((p.x - 340) / 400 * s.renderTexture->Width());
  const int my = static_cast<int>((1110 - p.y) / 300 * s.renderTexture->Height());
  EXPECT_EQ(s.renderTexture->Pixel(mx, my), 255);
}

TEST_F(ScratchersTest, OnlyTouchesInsideTheBandStamp) {
  // A surface whose left edge is at 100 and bottom edge at 500: touches left of 2 x 100 and
  // below 550 stamp nothing, even over the surface.
  Scratchers& s = Surface({400, 700}, {600, 400});
  struct Case {
    Vec2 p;
    bool stamps;
  };
  // The pairs 199 and 200, and 549 and 550, pin both limits as inclusive. The last point lies over
  // the surface but misses both limits.
  const Case cases[] = {
      {{199, 700}, false}, {{200, 700}, true}, {{400, 549}, false},
      {{400, 550}, true},  {{650, 880}, true}, {{150, 520}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
    // Clears the mask, so a stamp from the case before cannot count for this one.
    s.Reset();
    s.Paint(c.p.x, c.p.y);
    EXPECT_EQ(NonZero(*s.renderTexture) > 0, c.stamps);
  }
}

TEST_F(ScratchersTest, StrokesAreFilledEveryTwentyPixels) {
  // A full-resolution mask and a one-pixel brush: each stamp marks exactly the pixel under it.
  struct Case {
    const char* name;
    Vec2 delta;
    std::set<std::pair<int, int>> marked;  // mask pixels, relative to the start
  };
  // The stroke is filled at multiples of 20 pixels from its start, and the new point is always
  // stamped. The diagonal is 50 long with direction (0.6, -0.8), so the fills are at 20 and 40,
  // which is (12, 16) and (24, 32) in the mask, where y is turned round, and then comes the end at
  // (30, 40).
  const Case cases[] = {
      {"19 pixels: the new point only", {19, 0}, {{19, 0}}},
      {"20 pixels: the new point only", {20, 0}, {{20, 0}}},
      {"45 pixels: 20, 40 and the new point", {45, 0}, {{20, 0}, {40, 0}, {45, 0}}},
      {"60 pixels: 20, 40, 60", {60, 0}, {{20, 0}, {40, 0}, {60, 0}}},
      {"downwards on a diagonal", {30, -40}, {{12, 16}, {24, 32}, {30, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratchers& s = Surface({300, 1000}, {400, 400}, BrushResolutionRatio::_16x);
    s.paintBrushSize = 1;
    s.canDrag = true;
    // Pixel centres: the surface's left edge is at 100, its top at 1200.
    const Vec2 start{250.5f, 1149.5f};
    // Beginning a drag sets the start and stamps nothing: none of the expected sets holds (0, 0).
    Begin(s, start);
    DragTo(s, start + c.delta);
    std::set<std::pair<int, int>> marked;
    for (int y = 0; y < s.renderTexture->Height(); ++y) {
      for (int x = 0; x < s.renderTexture->Width(); ++x) {
        // The start is 150.5 from the left edge and 50.5 from the top, which is mask pixel (150,
        // 50) at divisor 1. Subtracting it makes the marks relative to the start.
        if (s.renderTexture->Pixel(x, y) != 0) marked.insert({x - 150, y - 50});
      }
    }
    EXPECT_EQ(marked, c.marked);
    // The stored point is the raw new sample, not the last multiple of 20.
    EXPECT_EQ(s.currentPoint, start + c.delta);
    s.GetNode().Destroy();
  }
}

// A 160 x 100 mask (divisor 1): its 1-in-16 sample visits 40 x 25 = 1000 pixels.
class ShareTest : public ScratchersTest {
 protected:
  Scratchers& Surface1000() {
    Scratchers& s = Surface({540, 960}, {160, 100}, BrushResolutionRatio::_16x);
    return s;
  }
  // Marks the first `count` sampled pixels, row by row.
  static void MarkSamples(RasterMask& mask, int count) {
    // Sample i sits at column i % 40 and row i / 40, both times 4: sample 41 is pixel (4, 4).
    // Count may go up to 1000, whose last sample is (156, 96). A later call with a larger count
    // keeps the earlier marks and adds to them. The value 200 shows that a pixel need not be at
    // 255 to count.
    for (int i = 0; i < count; ++i) mask.SetPixel((i % 40) * 4, (i / 40) * 4, 200);
  }
  // Calls the measurement until the throttle lets it measure; how many calls it took.
  static int MeasureNow(Scratchers& s) {
    const float before = s.currentProgress;
    for (int call = 1; call <= 100; ++call) {
      // A measurement is recognised by tempTime falling back to 0 from a positive value. This
      // needs a fixed step short enough that a single call from 0 does not measure; with a step of
      // 0.2 each call would start at 0 and none would be recognised.
      const double spent = s.tempTime;
      s.GetScratchersProgress(*s.renderTexture);
      if (s.tempTime == 0 && spent > 0) return call;
    }
    ADD_FAILURE() << "never measured; progress stayed " << before;
    return 0;
  }
};

TEST_F(ShareTest, TheShareIsRoundedToTwoDecimalsBeforeTheThreshold) {
  struct Case {
    int marked;
    float share;
    bool completes;
  };
  // With 1000 samples the raw share is marked / 1000. 249 gives 0.249, which rounds to 0.25 and
  // completes the card although the raw share is below the threshold; 244 gives 0.24 and does not.
  const Case cases[] = {
      {0, 0.0f, false},   {240, 0.24f, false}, {244, 0.24f, false}, {249, 0.25f, true},
      {250, 0.25f, true}, {251, 0.25f, true},  {254, 0.25f, true},  {1000, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marked);
    Scratchers& s = Surface1000();
    // The expected shares are only right if exactly 1000 pixels are visited, so the test stops
    // here when they are not.
    ASSERT_EQ(s.renderTexture->CountSample(Scratchers::SAMPLE_STEP).visited, 1000);
    MarkSamples(*s.renderTexture, c.marked);
    MeasureNow(s);
    EXPECT_FLOAT_EQ(s.currentProgress, c.share);
    EXPECT_EQ(s.currentProgress >= Scratchers::COMPLETE_SHARE, c.completes);
    s.GetNode().Destroy();
  }
}

TEST_F(ShareTest, TheShareIsMeasuredOnTheSampleOnly) {
  // Pixels between the sampled columns and rows do not count.
  Scratchers& s = Surface1000();
  // Marks 15000 of the 16000 pixels, all but the sampled ones, and the share must still be 0.
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 160; ++x) {
      if (x % 4 != 0 || y % 4 != 0) s.renderTexture->SetPixel(x, y, 255);
    }
  }
  MeasureNow(s);
  EXPECT_FLOAT_EQ(s.currentProgress, 0);
}

TEST_F(ShareTest, TheThrottleMeasuresOnTheFirstCallPastTheIntervalInFixedSteps) {
  struct Case {
    double fixedStep;
    int nth;
  };
  // Each call adds one fixed step, and the first sum above 0.1 measures. A step of 0.02 needs six
  // calls (0.12); 0.05 needs three, because 0.10 is not yet above the interval; 0.2 is past it at
  // once.
  const Case cases[] = {{0.02, 6}, {0.05, 3}, {0.1, 2}, {0.2, 1}, {0.03, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixedStep);
    clock().SetFixedDeltaTime(c.fixedStep);
    Scratchers& s = Surface1000();
    s.tempTime = 0;
    MarkSamples(*s.renderTexture, 300);
    // A throttled call returns the last measured share, which is still 0 here although 300 samples
    // are already marked.
    for (int call = 1; call < c.nth; ++call) EXPECT_EQ(s.GetScratchersProgress(*s.renderTexture), 0) << call;
    EXPECT_FLOAT_EQ(s.GetScratchersProgress(*s.renderTexture), 0.3f);
    // Then the count starts again: the next measurement is as many calls later.
    MarkSamples(*s.renderTexture, 500);
    // The mask now holds 500 marked samples, but the old 0.3 is returned until the interval has
    // passed again.
    for (int call = 1; call < c.nth; ++call) EXPECT_FLOAT_EQ(s.GetScratchersProgress(*s.renderTexture), 0.3f);
    EXPECT_FLOAT_EQ(s.GetScratchersProgress(*s.renderTexture), 0.5f);
    s.GetNode().Destroy();
  }
}

TEST_F(ScratchersTest, DragsWhileLockedChangeNothingNotEvenTheThrottle) {
  Scratchers& s = Surface({540, 852}, {1000, 556});
  s.canDrag = false;
  Begin(s, {300, 800});
  for (int i = 1; i <= 10; ++i) DragTo(s, {300.0f + 40 * i, 800});
  EXPECT_EQ(NonZero(*s.renderTexture), 0);
  // The ten drags leave the count at 0, so a locked drag turns back before it gets to the
  // measurement.
  EXPECT_EQ(s.tempTime, 0);
  EXPECT_EQ(s.RunningFades(), 0u);
}

TEST_F(ScratchersTest, TouchesOutsideTheBandStampNothingButCountForTheThrottle) {
  Scratchers& s = Surface({540, 852}, {1000, 556});
  s.canDrag = true;
  // The surface's left edge is at 40, so the band starts at x 80. The points 60 to 62 are over the
  // surface but outside the band.
  Begin(s, {60, 800});
  DragTo(s, {61, 800});
  DragTo(s, {62, 800});
  EXPECT_EQ(NonZero(*s.renderTexture), 0);
  // Two drags add two fixed steps, and beginning the drag adds none. The tolerance covers rounding
  // in the sum.
  EXPECT_NEAR(s.tempTime, 2 * clock().FixedDeltaTime(), 1e-12);
}

class CompletionTest : public ScratchersTest {
 protected:
  // A locked-in share above the threshold: the next measurement finds it.
  static void Scratch(Scratchers& s, int rows) {
    // Writes whole rows straight into the mask, so no drag is involved and nothing reacts until
    // the next measurement. The share it reveals is about rows divided by the mask's height.
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < s.renderTexture->Width(); ++x) s.renderTexture->SetPixel(x, y, 255);
    }
  }
  void DragUntilMeasured(Scratchers& s, Vec2 at) {
    // Six calls are what the throttle takes at a fixed step of 0.02. Staying on one point keeps
    // the drags from revealing more along the way.
    for (int i = 0; i < 6; ++i) DragTo(s, at);
  }
  int UsedCards() { return runtime().Get<DataScript>().useCardNum(); }
};

TEST_F(CompletionTest, AQuarterRevealedFadesTheCoverAndCompletesTheCardOnce) {
  Scratchers& s = Surface({540, 852}, {1000, 556});
  RawImage& image = *s.paintCanvas;
  s.canDrag = true;
  // The brush alone, held in the middle, must stay below the threshold, so that the completion
  // further down comes from the rows filled by Scratch.
  Begin(s, {540, 852});
  DragUntilMeasured(s, {540, 852});
  EXPECT_LT(s.currentProgress, 0.25f);
  EXPECT_EQ(s.RunningFades(), 0u);

  // The mask is 278 high, so a third is 92 rows, a share of about 0.33 and clear of the threshold.
  Scratch(s, s.renderTexture->Height() / 3);
  DragUntilMeasured(s, {540, 852});
  ASSERT_GE(s.currentProgress, 0.25f);
  // Every notification past the threshold starts a fade of its own.
  DragTo(s, {560, 852});
  DragTo(s, {580, 852});
  EXPECT_GE(s.RunningFades(), 2u);
  // Passing the threshold does not use up the card yet; that waits for a fade to end.
  EXPECT_EQ(UsedCards(), 0);

  Frames(8);  // a quarter of a second: fading
  EXPECT_TRUE(s.GetNode().ActiveSelf());
  EXPECT_GT(image.color.a, 0.0f);
  EXPECT_LT(image.color.a, 1.0f);
  Frames(20);
  EXPECT_FALSE(s.GetNode().ActiveSelf());
  // Several fades were running, yet the card counts once: when the first one ends, no other is
  // left running to count it again, and 30 more frames do not change the number.
  EXPECT_EQ(UsedCards(), 1);
  EXPECT_FALSE(s.canDrag);
  EXPECT_EQ(s.RunningFades(), 0u);
  EXPECT_EQ(s.renderTexture, nullptr) << "an inactive surface keeps no mask";
  Frames(30);
  EXPECT_EQ(UsedCards(), 1);

  // The next card's reset brings the whole cover back.
  s.GetNode().SetActive(true);
  EXPECT_EQ(image.color.a, 1.0f);
  ASSERT_NE(s.renderTexture, nullptr);
  EXPECT_EQ(NonZero(*s.renderTexture), 0);
  EXPECT_EQ(s.currentProgress, 0);
  // The old mask was released with the deactivation, so the image must point to the new one or it
  // would draw without the scratches.
  EXPECT_EQ(image.mask, s.renderTexture);
}

// Stands in for the guide: it always reports itself as running, owns the one surface the test
// names and counts the calls made to it.
class RunningGuide final : public ScratchGuide {
 public:
  bool Running() const override { return true; }
  // Compares addresses. While own is null, no surface belongs to the guide.
  bool Owns(const Scratchers& surface) const override { return &surface == own; }
  void HideHand() override { ++handsHidden; }
  void FetchReward() override { ++rewards; }
  // The guide's demonstration card.
  const Scratchers* own = nullptr;
  int handsHidden = 0;
  int rewards = 0;
};

TEST_F(CompletionTest, TheGuidesCardAsksTheGuideForItsReward) {
  // The runtime takes ownership, and the test keeps the reference to name the guide's card and
  // read the counters. It is registered under the base type ScratchGuide, the type through which
  // the surface can ask for it.
  RunningGuide& guide = runtime().Install<ScratchGuide>(std::make_unique<RunningGuide>());
  Scratchers& s = Surface({540, 852}, {1000, 556});
  guide.own = &s;
  // canDrag is not set by hand in this test; PlayFlow is what readies the card for the drags
  // below.
  s.PlayFlow();
  Begin(s, {540, 852});
  EXPECT_EQ(guide.handsHidden, 1);
  Scratch(s, s.renderTexture->Height() / 2);
  DragUntilMeasured(s, {540, 852});
  Frames(20);
  EXPECT_FALSE(s.GetNode().ActiveSelf());
  EXPECT_EQ(guide.rewards, 1);
  // The guide pays for this card, so it must not count as a used one. It also stays unlocked,
  // unlike an ordinary card after its fade.
  EXPECT_EQ(UsedCards(), 0);
  EXPECT_TRUE(s.canDrag);
}

TEST_F(CompletionTest, AnotherCardCompletedWhileTheGuideRunsKeepsItsOwnReward) {
  RunningGuide& guide = runtime().Install<ScratchGuide>(std::make_unique<RunningGuide>());
  Scratchers& guideCard = Surface({540, 400}, {1000, 556});
  guide.own = &guideCard;
  // The guide's card covers y 122 to 678 and this one 1022 to 1578, so they do not overlap. Both
  // exist while the guide runs, and only ownership tells them apart.
  Scratchers& s = Surface({540, 1300}, {1000, 556});
  s.canDrag = true;
  Begin(s, {540, 1300});
  // Dragging a card the guide does not own leaves the guide's hand alone.
  EXPECT_EQ(guide.handsHidden, 0);
  Scratch(s, s.renderTexture->Height() / 2);
  DragUntilMeasured(s, {540, 1300});
  Frames(30);
  EXPECT_FALSE(s.GetNode().ActiveSelf());
  EXPECT_EQ(guide.rewards, 0);
  EXPECT_EQ(UsedCards(), 1) << "the scratch game's card, paid by the scratch game";
  EXPECT_FALSE(s.canDrag);
}

TEST_F(ScratchersTest, DeactivationReleasesTheMaskAndActivationMakesAClearOne) {
  Scratchers& s = Surface({540, 852}, {1000, 556});
  // The fixture's default ratio has divisor 2, so 1000 x 556 becomes 500 x 278.
  EXPECT_EQ(s.renderTexture->Width(), 500);
  EXPECT_EQ(s.renderTexture->Height(), 278);
  s.canDrag = true;
  s.Paint(540, 852);
  // Set by hand, so that the 0 found after deactivation can only come from the reset.
  s.currentProgress = 0.2f;
  s.GetNode().SetActive(false);
  EXPECT_EQ(s.renderTexture, nullptr);
  // The copy used for measuring is released with the mask and returns with it at the mask's width,
  // as the last line checks.
  EXPECT_EQ(s.texture2dprogress, std::nullopt);
  EXPECT_EQ(s.currentProgress, 0);
  s.GetNode().SetActive(true);
  ASSERT_NE(s.renderTexture, nullptr);
  EXPECT_EQ(NonZero(*s.renderTexture), 0);
  EXPECT_EQ(s.texture2dprogress->Width(), 500);
}

TEST_F(ScratchersTest, TheMaskIsTheRectOverTheRatiosDivisor) {
  struct Case {
    BrushResolutionRatio ratio;
    int divisor;
  };
  // The divisor is 16 over the number in the ratio's name, so a higher ratio means a finer mask.
  const Case cases[] = {{BrushResolutionRatio::_1x, 16},
                        {BrushResolutionRatio::_2x, 8},
                        {BrushResolutionRatio::_4x, 4},
                        {BrushResolutionRatio::_8x, 2},
                        {BrushResolutionRatio::_16x, 1}};
  for (const Case& c : cases) {
    Scratchers& s = Surface({540, 960}, {1000, 555}, c.ratio);
    EXPECT_EQ(s.MaskDivisor(), c.divisor);
    EXPECT_EQ(s.renderTexture->Width(), 1000 / c.divisor);
    // Integer division drops the remainder: a height of 555 gives 277 rows at divisor 2 and 34 at
    // 16.
    EXPECT_EQ(s.renderTexture->Height(), 555 / c.divisor);
    s.GetNode().Destroy();
  }
}

TEST_F(ScratchersTest, WithoutItsProgramsTheSurfaceHasNoMaskAndTakesNoPaint) {
  for (const char* missing : {PaintBrushMaterial::SHADER, ScratchersMaterial::SHADER}) {
    SCOPED_TRACE(missing);
    ScratchShaders& shaders = runtime().Get<ScratchShaders>();
    // Brings back the program removed in the round before, so that exactly one is missing each
    // time.
    shaders.RestoreAll();
    shaders.Remove(missing);
    // Without this the second round could pass on the message reported in the first. The program
    // is removed before the surface is made, because the surface reports the lack when it is
    // activated.
    rt.errors.clear();
    Scratchers& s = Surface({540, 852}, {1000, 556});
    EXPECT_THAT(rt.errors, ::testing::Contains(std::string(Scratchers::NO_SHADER)));
    EXPECT_EQ(s.renderTexture, nullptr);
    EXPECT_EQ(s.paintCanvas->mask, nullptr);
    s.canDrag = true;
    Begin(s, {500, 800});
    for (int i = 0; i < 10; ++i) DragTo(s, {520.0f + i, 800});
    // The surface is unlocked here, so it is the missing mask that keeps these ten drags from
    // reaching the throttle.
    EXPECT_EQ(s.tempTime, 0);
    EXPECT_EQ(s.RunningFades(), 0u);
    s.GetNode().Destroy();
  }
}

TEST_F(ScratchersTest, PixelAdaptationFollowsTheRootCanvasScaleMode) {
  using Mode = CanvasScaler::ScaleMode;
  using Match = CanvasScaler::ScreenMatchMode;
  using Unit = CanvasScaler::Unit;
  Scratchers& s = Surface({540, 960}, {200, 200});
  CanvasScaler* scaler = scene().RootCanvas().GetComponent<CanvasScaler>();
  ASSERT_NE(scaler, nullptr);

  scaler->uiScaleMode = Mode::ConstantPixelSize;
  scaler->scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(s.PixelAdaptation(100, 100), 1.5f);

  // Scaling with the screen, which is 1080 x 1920.
  struct ScreenCase {
    const char* name;
    Vec2 reference;
    Match match;
    float matchValue;
    float expected;
  };
  // For the wide reference the width ratio is 1080 / 2160 = 0.5 and the height ratio 1920 / 960 =
  // 2. Match 0 takes the first and 1 the second; 0.5 blends their logarithms, -1 and 1 to base 2,
  // which gives 2^0 = 1 where a plain mean would give 1.25. A match of 3 is held at 1. Expand
  // takes the smaller ratio and Shrink the larger.
  const ScreenCase screens[] = {
      {"same reference", {1080, 1920}, Match::MatchWidthOrHeight, 0.5f, 1},
      {"half reference, width", {540, 960}, Match::MatchWidthOrHeight, 0, 2},
      {"wide reference, width", {2160, 960}, Match::MatchWidthOrHeight, 0, 0.5f},
      {"wide reference, height", {2160, 960}, Match::MatchWidthOrHeight, 1, 2},
      {"wide reference, between", {2160, 960}, Match::MatchWidthOrHeight, 0.5f, 1},
      {"match clamped", {2160, 960}, Match::MatchWidthOrHeight, 3, 2},
      {"expand", {2160, 960}, Match::Expand, 0, 0.5f},
      {"shrink", {2160, 960}, Match::Shrink, 0, 2},
  };
  scaler->uiScaleMode = Mode::ScaleWithScreenSize;
  for (const ScreenCase& c : screens) {
    SCOPED_TRACE(c.name);
    scaler->referenceResolution = c.reference;
    scaler->screenMatchMode = c.match;
    scaler->matchWidthOrHeight = c.matchValue;
    EXPECT_NEAR(s.PixelAdaptation(100, 100), c.expected, 1e-4);
  }

  // A constant physical size: the screen's dots per inch (or the fallback) per unit.
  struct PhysicalCase {
    float dpi;
    Unit unit;
    float expected;
  };
  // The factor is the dots per inch over the units in an inch: 72 points, 2.54 centimetres, 25.4
  // millimetres, 1 inch or 6 picas. A reported 0 is replaced by 96, giving 96 / 72; 254 / 25.4 and
  // 60 / 6 both give 10.
  const PhysicalCase physical[] = {
      {0, Unit::Points, 96.0f / 72}, {320, Unit::Centimeters, 320 / 2.54f},
      {254, Unit::Millimeters, 10},  {160, Unit::Inches, 160},
      {60, Unit::Picas, 10},
  };
  scaler->uiScaleMode = Mode::ConstantPhysicalSize;
  for (const PhysicalCase& c : physical) {
    SCOPED_TRACE(c.dpi);
    scaler->physicalUnit = c.unit;
    scene().GetRuntime().Get<Screen>().SetDpi(c.dpi);
    EXPECT_NEAR(s.PixelAdaptation(100, 100), c.expected, 1e-4);
  }
}

TEST_F(ScratchersTest, ScratchersToolsTakesTheScreenAsReferenceAndScalesItsImageByWidth) {
  Node& root = scene().CreateNode("Tools");
  CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
  // The old reference decides the image's factor: 1080 / 540 = 2 turns 200 x 100 into 400 x 200.
  // The height ratio, 1920 / 800 = 2.4, is not used, so the picture keeps its shape.
  scaler.referenceResolution = {540, 800};
  Node& picture = root.CreateChild("Picture");
  picture.SetSizeDelta({200, 100});
  ScratchersTools& tools = root.AddComponent<ScratchersTools>();
  // Assigned after the component is added but before the first frame runs, and that is early
  // enough for the resize to reach the picture.
  tools.image = &picture.AddComponent<RawImage>();
  Frames(1);
  EXPECT_EQ(scaler.referenceResolution, (Vec2{1080, 1920}));
  EXPECT_EQ(picture.Size(), (Vec2{400, 200}));
}

}  // namespace
}  // namespace glorvin::test
