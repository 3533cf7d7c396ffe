/*
 * Checks the arithmetic that turns anchors, pivots, offsets and parent transforms into rects and
 * world positions, then the canvas scale factors and the mapping between window and screen. The
 * node tests place children under a root of 1000 x 1000 units or under a moved, rotated and scaled
 * parent, and read sizes and positions back. The scale factors and the letterbox are computed from
 * plain arguments, without a scene tree. Several tests also run a value through the reverse
 * operation and expect to get it back.
 */
#include "platform/Screen.h"
#include "scene/CanvasScaler.h"
#include "scene/SceneFixture.h"

namespace glorvin::test {
namespace {

using LayoutMath = SceneTest;

// A child of a 1000 x 1000 parent whose lower-left corner is the origin.
TEST_F(LayoutMath, ChildRectFromAnchorsPivotAndSizeDelta) {
  // The size is the anchors' span times 1000 plus sizeDelta, and the pivot lands at its own
  // fraction of that span plus anchoredPosition. In the last case the anchors span x 200 to 600,
  // which gives a width of 400 and a pivot at 200 + 5 = 205; the height is 1000 - 10 = 990.
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 size, worldPivot;  // expected
  };
  const Case cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {500, 500}},
      {"centre moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -30}, {100, 50}, {100, 50}, {520, 470}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 100}, {200, 100}, {10, 990}},
      {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 40}, {80, 40}, {1000, 0}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1000, 1000}, {500, 500}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {960, 900}, {500, 500}},
      {"horizontal band at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {1000, 120}, {500, 1000}},
      {"stretch, pivot off centre", {0.2f, 0}, {0.6f, 1}, {0, 0}, {5, 5}, {0, -10}, {400, 990}, {205, 5}},
  };
  Node& parent = Root();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node& n = parent.CreateChild(c.name);
    n.SetAnchors(c.anchorMin, c.anchorMax);
    n.SetPivot(c.pivot);
    n.SetAnchoredPosition(c.anchoredPosition);
    n.SetSizeDelta(c.sizeDelta);
    ExpectNear(n.Size(), c.size);
    // The rect is in the node's own space with the pivot at zero, so its lower-left corner is
    // minus pivot times size: (-480, -450) for the 960 x 900 case.
    const Rect r = n.GetRect();
    ExpectNear(r.Min(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y});
    const Vec3 w = n.WorldPosition();
    ExpectNear({w.x, w.y}, c.worldPivot);
    // The local position round-trips into the same anchored position.
    n.SetLocalPosition(n.LocalPosition());
    ExpectNear(n.AnchoredPosition(), c.anchoredPosition);
  }
}

TEST_F(LayoutMath, OffsetsAreTheCornersAgainstTheAnchors) {
  Node& n = Root().CreateChild("n");
  n.SetAnchors({0, 0}, {1, 1});
  // The offsets alone define the rect here. The lower-left corner goes to (20, 30) and the
  // upper-right to (1000 - 40, 1000 - 50), which leaves 940 x 920.
  n.SetOffsetMin({20, 30});
  n.SetOffsetMax({-40, -50});
  ExpectNear(n.Size(), {940, 920});
  Vec2 corners[4];
  n.GetWorldCorners(corners);
  ExpectNear(corners[0], {20, 30});
  ExpectNear(corners[2], {960, 950});
  ExpectNear(n.OffsetMin(), {20, 30});
  ExpectNear(n.OffsetMax(), {-40, -50});
}

TEST_F(LayoutMath, WorldTransformComposesTranslateRotateScale) {
  Node& parent = Root().CreateChild("parent");
  parent.SetAnchoredPosition({100, 0});  // world (600, 500)
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2, 1});
  Node& child = parent.CreateChild("child");
  child.SetAnchoredPosition({10, 0});  // 10 units to the parent's right: rotated up, doubled

  // Scale applies first, then rotation, then translation: (10, 0) doubles to (20, 0), turns to (0,
  // 20) and lands at (600, 520). The way back undoes this in reverse: (600, 540) is (0, 20) away
  // from the child, which turns to (20, 0) and halves to (10, 0).
  const Vec3 w = child.WorldPosition();
  ExpectNear({w.x, w.y}, {600, 520});
  EXPECT_NEAR(child.WorldRotation(), 90, 1e-3);
  ExpectNear(child.LossyScale(), {2, 2});
  // A screen point back into the child's space.
  ExpectNear(child.ScreenToLocal({600, 540}), {10, 0});

  // Setting a world position lands exactly there whatever the parents do.
  child.SetWorldPosition({300, 200, 0});
  const Vec3 back = child.WorldPosition();
  ExpectNear({back.x, back.y}, {300, 200});
}

TEST_F(LayoutMath, ReparentKeepsWorldOrLocalPlacement) {
  Node& root = Root();
  Node& from = root.CreateChild("from");
  from.SetAnchoredPosition({-200, 100});
  Node& to = root.CreateChild("to");
  to.SetAnchoredPosition({200, -100});
  to.SetLocalRotation(30);
  to.SetLocalScale({0.5f, 0.5f, 1});

  struct Case {
    bool worldStays;
  };
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.worldStays);
    // Each case needs a new node under `from`, because the previous one has moved to `to`.
    Node& n = from.CreateChild("n");
    n.SetAnchoredPosition({15, 25});
    n.SetLocalRotation(10);
    const Vec3 before = n.WorldPosition();
    const float rotBefore = n.WorldRotation();
    const Vec2 scaleBefore = n.LossyScale();

    // Keeping the world placement means new local values: under a parent turned by 30 and scaled
    // by 0.5, the local rotation has to become -20 and the local scale has to double.
    n.SetParent(&to, c.worldStays);
    if (c.worldStays) {
      const Vec3 after = n.WorldPosition();
      ExpectNear({after.x, after.y}, {before.x, before.y});
      EXPECT_NEAR(n.WorldRotation(), rotBefore, 1e-3);
      ExpectNear(n.LossyScale(), scaleBefore);
    } else {
      ExpectNear(n.AnchoredPosition(), {15, 25});
      EXPECT_EQ(n.LocalRotation(), 10);
      // The local rotation of 10 is kept and now adds to the new parent's 30.
      EXPECT_NEAR(n.WorldRotation(), 40, 1e-3);
    }
  }
}

TEST_F(LayoutMath, CanvasScalerFactors) {
  using S = CanvasScaler;
  // A 540 x 1920 screen is half the reference width and the full reference height, so the modes
  // give different answers: 0.5 by width, 1 by height. Expand takes the smaller factor and shrink
  // the larger, and a match value of 7 counts as 1. The physical size in points is dpi / 72, with
  // 96 standing in for a dpi of 0.
  struct Case {
    const char* name;
    S::ScaleMode mode;
    S::ScreenMatchMode match;
    float matchValue;
    Vec2 screen;
    float dpi;
    float expected;
  };
  const Case cases[] = {
      {"constant pixel size",
       S::ScaleMode::ConstantPixelSize,
       S::ScreenMatchMode::MatchWidthOrHeight,
       0,
       {540, 960},
       0,
       1.5f},
      {"match width",
       S::ScaleMode::ScaleWithScreenSize,
       S::ScreenMatchMode::MatchWidthOrHeight,
       0,
       {540, 1920},
       0,
       0.5f},
      {"match height",
       S::ScaleMode::ScaleWithScreenSize,
       S::ScreenMatchMode::MatchWidthOrHeight,
       1,
       {540, 1920},
       0,
       1.0f},
      // log-average: 2^((log2 0.5 + log2 1) / 2)
      {"match half",
       S::ScaleMode::ScaleWithScreenSize,
       S::ScreenMatchMode::MatchWidthOrHeight,
       0.5f,
       {540, 1920},
       0,
       0.70710678f},
      {"match clamped",
       S::ScaleMode::ScaleWithScreenSize,
       S::ScreenMatchMode::MatchWidthOrHeight,
       7,
       {540, 1920},
       0,
       1.0f},
      {"expand", S::ScaleMode::ScaleWithScreenSize, S::ScreenMatchMode::Expand, 0, {540, 1920}, 0, 0.5f},
      {"shrink", S::ScaleMode::ScaleWithScreenSize, S::ScreenMatchMode::Shrink, 0, {540, 1920}, 0, 1.0f},
      {"physical, points", S::ScaleMode::ConstantPhysicalSize, S::ScreenMatchMode::Expand, 0, {1, 1}, 144, 2.0f},
      {"physical, fallback dpi",
       S::ScaleMode::ConstantPhysicalSize,
       S::ScreenMatchMode::Expand,
       0,
       {1, 1},
       0,
       96 / 72.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S scaler;
    scaler.uiScaleMode = c.mode;
    scaler.screenMatchMode = c.match;
    scaler.matchWidthOrHeight = c.matchValue;
    // Set in every case, though only the constant pixel size one uses it; the others show that it
    // is ignored there.
    scaler.scaleFactor = 1.5f;
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen, c.dpi), c.expected, 1e-5);
  }
  EXPECT_NEAR(S::UnitsPerInch(S::Unit::Centimeters), 2.54f, 1e-6);
  EXPECT_NEAR(S::UnitsPerInch(S::Unit::Picas), 6.0f, 1e-6);
}

TEST_F(LayoutMath, RootCanvasFollowsTheScreenAndItsScaler) {
  Node& canvas = scene.RootCanvas();
  auto* scaler = canvas.GetComponent<CanvasScaler>();
  // An assertion that stops the test, because the pointer is dereferenced further down.
  ASSERT_NE(scaler, nullptr);
  scene.GetRuntime().Get<Screen>().SetSize({540, 960});
  // Half the reference on both axes: scale 0.5, the layout stays 1080 x 1920 units.
  ExpectNear(canvas.Size(), {1080, 1920});
  ExpectNear(canvas.LossyScale(), {0.5f, 0.5f});
  Node& corner = canvas.CreateChild("corner");
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetAnchoredPosition({0, 0});
  // World units are screen pixels here: the corner at 1080 x 1920 layout units, scaled by 0.5, is
  // at (540, 960).
  const Vec3 p = corner.WorldPosition();
  ExpectNear({p.x, p.y}, {540, 960});

  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  // Only scaler fields have changed, so a layout pass is run before the size is read. At scale 2
  // the 540 x 960 screen holds 270 x 480 units.
  scene.UpdateLayout();
  ExpectNear(canvas.Size(), {270, 480});
}

TEST_F(LayoutMath, ScreenMappingLetterboxesAndMapsBothWays) {
  struct Case {
    // The smaller of the two ratios sets the scale. For 1080 x 1080 that is 1080 / 1920 = 0.5625:
    // the width is 607.5, rounded to 608, and the bar is (1080 - 608) / 2 = 236. For 540 x 1200 it
    // is 0.5, which leaves (1200 - 960) / 2 = 120.
    int w, h;
    int vx, vy, vw, vh;
  };
  const Case cases[] = {
      {540, 960, 0, 0, 540, 960},       // the design aspect: no bars
      {1080, 1080, 236, 0, 608, 1080},  // wide: bars left and right
      {540, 1200, 0, 120, 540, 960},    // tall: bars above and below
  };
  for (const Case& c : cases) {
    const ScreenMapping m = ScreenMapping::Letterbox(c.w, c.h, {1080, 1920});
    EXPECT_EQ(m.viewportX, c.vx);
    EXPECT_EQ(m.viewportY, c.vy);
    EXPECT_EQ(m.viewportWidth, c.vw);
    EXPECT_EQ(m.viewportHeight, c.vh);
    // The viewport's top-left is the screen's top-left (y up), its bottom-right the screen's (1080, 0).
    ExpectNear(m.WindowToScreen({static_cast<float>(c.vx), static_cast<float>(c.vy)}), {0, 1920}, 0.01f);
    // The viewport is in whole pixels, and half a pixel at scale 0.5625 is almost one unit, hence
    // the wider tolerance.
    ExpectNear(m.WindowToScreen({static_cast<float>(c.vx + c.vw), static_cast<float>(c.vy + c.vh)}), {1080, 0}, 2.0f);
    // The round trip can be held to a tight tolerance, as both directions go through the same
    // mapping.
    const Vec2 s{300, 700};
    ExpectNear(m.WindowToScreen(m.ScreenToWindow(s)), s, 0.01f);
  }
}

}  // namespace
}  // namespace glorvin::test
